// A stand-in for password.cpl: answers VerifyScreenSavePwd the way the test
// asks and writes down every call, so that a test can both steer the saver's
// password check and see which window it named.
//
//   LUMRA_PWD_ANSWER  the answer, a decimal number (default 1: "correct")
//   LUMRA_PWD_LOG     a Windows path; each call appends
//                     "VerifyScreenSavePwd hwnd=<unsigned decimal> answer=<n>"
#include <windows.h>

#include <cstdio>
#include <cstdlib>

extern "C" BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  char text[32] = {};
  const long answer =
      GetEnvironmentVariableA("LUMRA_PWD_ANSWER", text, sizeof text) ? std::strtol(text, nullptr, 10) : 1;

  char path[MAX_PATH] = {};
  if (GetEnvironmentVariableA("LUMRA_PWD_LOG", path, sizeof path)) {
    HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
      char line[96];
      const int n = std::snprintf(line, sizeof line, "VerifyScreenSavePwd hwnd=%lu answer=%ld\n",
                                  static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window) & 0xFFFFFFFFu),
                                  answer);
      DWORD written = 0;
      WriteFile(log, line, static_cast<DWORD>(n), &written, nullptr);
      CloseHandle(log);
    }
  }
  return static_cast<BOOL>(answer);
}
