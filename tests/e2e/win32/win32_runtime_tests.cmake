# The Win32 runtime's own test program, run under wine64 by CTest. Included
# from tests/e2e/CMakeLists.txt, after lumra_e2e_test is defined.

set(LUMRA_WIN32_TESTS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(LUMRA_WIN32_TESTS_OUT ${CMAKE_CURRENT_BINARY_DIR}/win32)

add_executable(lumra_win32_runtime_tests
  ${LUMRA_WIN32_TESTS_DIR}/check_main.cpp
  ${LUMRA_WIN32_TESTS_DIR}/test_support.cpp
  ${LUMRA_WIN32_TESTS_DIR}/command_line_checks.cpp
  ${LUMRA_WIN32_TESTS_DIR}/window_checks.cpp
  ${LUMRA_WIN32_TESTS_DIR}/paint_checks.cpp
  ${LUMRA_WIN32_TESTS_DIR}/picture_checks.cpp
  ${LUMRA_WIN32_TESTS_DIR}/gdi_checks.cpp
  ${LUMRA_WIN32_TESTS_DIR}/routine_checks.cpp
  ${LUMRA_WIN32_TESTS_DIR}/win32_runtime_tests.rc
)
target_include_directories(lumra_win32_runtime_tests PRIVATE
  ${LUMRA_WIN32_TESTS_DIR} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/assets)
target_link_libraries(lumra_win32_runtime_tests PRIVATE lumra_win32)
target_link_options(lumra_win32_runtime_tests PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(lumra_win32_runtime_tests PROPERTIES
  OUTPUT_NAME win32_runtime_tests
  RUNTIME_OUTPUT_DIRECTORY ${LUMRA_WIN32_TESTS_OUT})

# Beside the test program and in its working folder, never in the system
# directory: the program must not take it.
add_library(lumra_win32_decoy_password_cpl SHARED
  ${LUMRA_WIN32_TESTS_DIR}/decoy_password_cpl.cpp
  ${LUMRA_WIN32_TESTS_DIR}/decoy_password_cpl.def)
target_link_options(lumra_win32_decoy_password_cpl PRIVATE -static -static-libgcc)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The plain name GetProcAddress asks for, not the stdcall-decorated one.
  target_link_options(lumra_win32_decoy_password_cpl PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
endif()
set_target_properties(lumra_win32_decoy_password_cpl PROPERTIES
  PREFIX "" OUTPUT_NAME password SUFFIX ".cpl"
  RUNTIME_OUTPUT_DIRECTORY ${LUMRA_WIN32_TESTS_OUT})
add_dependencies(lumra_win32_runtime_tests lumra_win32_decoy_password_cpl)

# In the end-to-end tests' shared Wine environment (lumra_e2e_test, which
# registers nothing in the 32-bit build: wine64 runs 64-bit programs only).
lumra_e2e_test(win32.runtime
  COMMAND ${LUMRA_WIN32_TESTS_DIR}/run_in_wine_env.sh
          $<TARGET_FILE:lumra_win32_runtime_tests>
          --assets Z:${PROJECT_SOURCE_DIR}/assets
  TIMEOUT 300)
