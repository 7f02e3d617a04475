# The settings dialog, end to end: the real .scr under wine64 in Xvfb,
# looked at by settings_probe.exe and handled with xdotool. Included from
# tests/e2e/CMakeLists.txt, after lumra_e2e_test and lumra_e2e_tool exist.
# wine64 runs 64-bit programs only: the 32-bit build registers nothing.

if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  return()
endif()

add_executable(lumra_settings_probe ${CMAKE_CURRENT_LIST_DIR}/settings_probe.cpp)
lumra_e2e_tool(lumra_settings_probe settings_probe)
target_link_libraries(lumra_settings_probe PRIVATE gdi32)

# Each takes a few seconds; the limits leave room for every step of a
# failing run to wait out its own limit and report.
lumra_e2e_test(settings.look COMMAND ${CMAKE_CURRENT_LIST_DIR}/look.sh TIMEOUT 240)
lumra_e2e_test(settings.centring COMMAND ${CMAKE_CURRENT_LIST_DIR}/centring.sh TIMEOUT 180)
lumra_e2e_test(settings.close COMMAND ${CMAKE_CURRENT_LIST_DIR}/close.sh TIMEOUT 300)
lumra_e2e_test(settings.keys COMMAND ${CMAKE_CURRENT_LIST_DIR}/keys.sh TIMEOUT 180)
lumra_e2e_test(settings.with_preview COMMAND ${CMAKE_CURRENT_LIST_DIR}/preview.sh TIMEOUT 180)
