# The full-screen saver (/s), run for real under wine64 in Xvfb and watched
# from outside: saver_probe.exe reads its windows, the screen's pixels and
# the pointer; a password.cpl of ours answers its password check as each
# scenario says and notes every question. Included from
# tests/e2e/CMakeLists.txt, after lumra_e2e_test is defined; wine64 runs
# 64-bit programs only, so the 32-bit build builds and registers nothing.

if(LUMRA_ARCH STREQUAL x64)
  add_executable(lumra_e2e_saver_probe ${CMAKE_CURRENT_LIST_DIR}/saver_probe.cpp)
  lumra_e2e_tool(lumra_e2e_saver_probe saver_probe)
  target_link_libraries(lumra_e2e_saver_probe PRIVATE gdi32)

  # Installed as the system's password.cpl by password.sh only; its own name
  # here keeps it apart from the harness's stand-in.
  add_library(lumra_e2e_saver_password SHARED
    ${CMAKE_CURRENT_LIST_DIR}/scripted_password_cpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_password_cpl.def)
  lumra_e2e_tool(lumra_e2e_saver_password saver_password)
  set_target_properties(lumra_e2e_saver_password PROPERTIES PREFIX "" SUFFIX ".cpl")

  # Two desktop sizes: the box is centred and the background stays at its
  # own size, so both move apart on a larger screen. The larger one last:
  # changing the desktop's size restarts Wine's server.
  lumra_e2e_test(saver.screen.1024x768 COMMAND ${CMAKE_CURRENT_LIST_DIR}/screen.sh 1024x768)
  lumra_e2e_test(saver.password COMMAND ${CMAKE_CURRENT_LIST_DIR}/password.sh)
  lumra_e2e_test(saver.screen.1280x1024 COMMAND ${CMAKE_CURRENT_LIST_DIR}/screen.sh 1280x1024)
endif()
