// A password.cpl whose answer the test can change while the saver runs, and
// which notes what the saver looked like at each question.
//
//   LUMRA_SAVER_PWD_ANSWERS  a Windows path: the file's first number is the
//                            answer (no file or no number: 1, "correct"),
//                            read afresh at every call
//   LUMRA_SAVER_PWD_LOG      a Windows path; each call appends one line:
//     ask hwnd=<unsigned decimal> answer=<n> pointer=<display count> at=<x>,<y>
//
// "pointer" is the calling thread's display count when asked: ShowCursor
// answers it for a show and its hide puts it back. "at" is where the pointer
// was for the message being handled (GetMessagePos): the test tells from it
// which of its inputs led to the question.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

long ReadAnswer() {
  char path[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("LUMRA_SAVER_PWD_ANSWERS", path, sizeof path)) return 1;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  char text[32] = {};
  DWORD read = 0;
  ReadFile(file, text, sizeof text - 1, &read, nullptr);
  CloseHandle(file);
  char* end = nullptr;
  const long answer = std::strtol(text, &end, 10);
  return end == text ? 1 : answer;
}

void Note(HWND window, long answer, int pointer) {
  char path[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("LUMRA_SAVER_PWD_LOG", path, sizeof path)) return;
  HANDLE log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return;
  const DWORD at = GetMessagePos();
  char line[128];
  const int n = std::snprintf(line, sizeof line, "ask hwnd=%lu answer=%ld pointer=%d at=%d,%d\n",
                              static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window) & 0xFFFFFFFFu),
                              answer, pointer, static_cast<int>(static_cast<short>(LOWORD(at))),
                              static_cast<int>(static_cast<short>(HIWORD(at))));
  DWORD written = 0;
  WriteFile(log, line, static_cast<DWORD>(n), &written, nullptr);
  CloseHandle(log);
}

}  // namespace

extern "C" BOOL WINAPI VerifyScreenSavePwd(HWND window) {
  const int pointer = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  const long answer = ReadAnswer();
  Note(window, answer, pointer);
  return static_cast<BOOL>(answer);
}
