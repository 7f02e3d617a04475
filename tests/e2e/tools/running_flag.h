// The system's screen-saver-running flag, as another program sees it.
//
// Wine keeps SystemParametersInfo values per process once read or set: a
// process that has looked once never sees another process change the flag.
// So each look is made by a fresh copy of the calling program, started with
// kReadFlagArgument, which answers the flag as its exit code.
#pragma once

#include <windows.h>

#include <string>

namespace running_flag {

inline constexpr const char* kReadFlagArgument = "--read-running-flag";

// What the fresh copy does.
inline int ReadHere() {
  BOOL on = FALSE;
  SystemParametersInfoA(114 /* SPI_GETSCREENSAVERRUNNING */, 0, &on, 0);
  return on ? 1 : 0;
}

// 0 or 1; -1 when the fresh copy could not run.
inline int Read() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string line = std::string("\"") + self + "\" " + kReadFlagArgument;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return -1;
  }
  CloseHandle(pi.hThread);
  DWORD code = 0;
  const bool ended = WaitForSingleObject(pi.hProcess, 10000) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(pi.hProcess, 2);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  return ended && code <= 1 ? static_cast<int>(code) : -1;
}

// Sets it for every process that looks afterwards.
inline void Set(bool on) {
  SystemParametersInfoA(97 /* SPI_SETSCREENSAVERRUNNING */, on ? static_cast<UINT>(-1) : 0, nullptr, 0);
}

}  // namespace running_flag
