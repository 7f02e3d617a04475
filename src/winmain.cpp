// The Windows entry point: the Win32 window system and system routines
// under the runtime, which starts the program at Main.
// The runtime's headers come before windows.h, whose macros would replace
// the runtime's constants of the same names.
#include "runtime/app.h"
#include "startup/modStartup.h"

#include <windows.h>

#include <exception>

#include "runtime/win32/win32_system_routines.h"
#include "runtime/win32/win32_window_system.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  // Nothing may unwind into the system's start-up code.
  try {
    win32::Win32WindowSystem windows(instance);
    win32::Win32SystemRoutines routines;
    return rt::Run(windows, routines, modStartup::Main, modStartup::ClearFlagAfterFailure);
  } catch (const std::exception& failure) {
    OutputDebugStringA(failure.what());
  } catch (...) {
    OutputDebugStringA("Lumra Saver: unknown failure");
  }
  return 1;
}
