// The driver: starts a program with an exact command line and watches it
// from outside, one step after another, the way a person or the system would.
//
//   driver.exe STEP [ARGS] STEP [ARGS] ...
//
// Each step prints what it reads as key=value lines; a step whose check does
// not hold prints "FAIL: ..." and the driver ends with exit code 1. A program
// the driver started and that still runs when the steps are done is a
// failure too (and is terminated), unless the steps said "detach".
//
// Steps (ms: milliseconds to wait at most):
//   start CMDLINE          CreateProcess with CMDLINE as it is, but for
//                          "{desktop}", which becomes the desktop window's
//                          handle; prints pid (and line, where it changed)
//   attach PID             watch a running process instead
//   wait-window MS         until the process shows a visible top-level window;
//                          prints hwnd, and that window becomes the current one
//   select HWND            make HWND the current window
//   windows                every top-level window of the process (IME excluded)
//   children               every child window of the current window
//   info                   the current window
//   exits-windowless CODE MS   the process ends with CODE within MS and shows
//                          no visible top-level window on its way
//   ended MS               waits up to MS; prints ended=0|1 (and exit), fails never
//   wait-exit MS           until the process ends; prints exit
//   expect-exit CODE MS    the same, and the exit code must be CODE
//   expect-running MS      the process is still running after MS
//   terminate              TerminateProcess
//   detach                 leave the process running when the driver ends
//   post MSG WPARAM LPARAM PostMessage to the current window (MSG: a number or
//                          WM_TIMER, WM_CLOSE, WM_KEYDOWN, WM_KEYUP, WM_CHAR,
//                          WM_SYSKEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN,
//                          WM_LBUTTONUP, WM_SYSCOMMAND)
//   key KEYS               SendInput: KEYS like SPACE, A, F4, MENU+F4 or a
//                          virtual-key number; pressed in order, released in
//                          reverse
//   pixel X Y              the screen's colour there; prints pixel=RRGGBB
//   spi                    SPI_GETSCREENSAVERRUNNING, read by a fresh process
//                          (see running_flag.h); prints running=0|1
//   spi-set 0|1            SPI_SETSCREENSAVERRUNNING
//   expect-spi 0|1
//   cursor                 GetCursorInfo; prints cursor=shown|hidden
//   foreground             prints foreground=HWND
//   screen                 prints screen=WxH (SM_CXSCREEN x SM_CYSCREEN)
//   desktop                prints desktop=HWND shell=HWND (GetDesktopWindow,
//                          GetShellWindow; 0 where no shell runs)
//
// Wine's desktop window goes a few seconds after the last program that used
// it, and the next one gets a new handle: a handle read in one run of the
// driver may name no window in the next. "start" reads it while this
// process keeps the desktop.
//   sleep MS
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "running_flag.h"
#include "seen_visible.h"

namespace {

struct Target {
  HANDLE process = nullptr;
  DWORD pid = 0;
  bool detached = false;
  bool startedHere = false;
  HWND window = nullptr;
};

[[noreturn]] void Fail(const char* step, const std::string& why) {
  std::printf("FAIL: %s: %s\n", step, why.c_str());
  std::fflush(stdout);
  std::exit(1);
}

unsigned long HandleValue(HWND h) {
  return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(h) & 0xFFFFFFFFu);
}

long Number(const char* step, const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 0);
  if (end == text || *end != '\0') Fail(step, std::string("not a number: ") + text);
  return value;
}

std::string ClassOf(HWND h) {
  char name[256] = {};
  GetClassNameA(h, name, sizeof name);
  return name;
}

std::string TitleOf(HWND h) {
  char text[512] = {};
  GetWindowTextA(h, text, sizeof text);
  return text;
}

struct Collect {
  DWORD pid;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND h, LPARAM param) {
  auto* c = reinterpret_cast<Collect*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  // Every GUI thread owns an invisible "Default IME" window: not ours to judge.
  if (owner == c->pid && ClassOf(h) != "IME" && (!c->visibleOnly || SeenVisible(h))) {
    c->found.push_back(h);
  }
  return TRUE;
}

std::vector<HWND> TopLevelWindows(DWORD pid, bool visibleOnly) {
  Collect c{pid, visibleOnly, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&c));
  return c.found;
}

BOOL CALLBACK CollectChild(HWND h, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(h);
  return TRUE;
}

void Describe(const char* label, HWND h) {
  RECT r{}, client{};
  GetWindowRect(h, &r);
  GetClientRect(h, &client);
  const LONG style = GetWindowLongA(h, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(h, GWL_EXSTYLE);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  std::printf(
      "%s hwnd=%lu pid=%lu class=\"%s\" title=\"%s\" visible=%d style=0x%08lx exstyle=0x%08lx "
      "rect=%ld,%ld,%ld,%ld client=%ld,%ld topmost=%d zoomed=%d parent=%lu owner=%lu\n",
      label, HandleValue(h), static_cast<unsigned long>(pid), ClassOf(h).c_str(),
      TitleOf(h).c_str(), IsWindowVisible(h) ? 1 : 0, static_cast<unsigned long>(style),
      static_cast<unsigned long>(exStyle), r.left, r.top, r.right - r.left, r.bottom - r.top,
      client.right, client.bottom, (exStyle & WS_EX_TOPMOST) ? 1 : 0, IsZoomed(h) ? 1 : 0,
      HandleValue(GetParent(h)), HandleValue(GetWindow(h, GW_OWNER)));
}

UINT MessageNumber(const char* step, const char* name) {
  static const struct {
    const char* name;
    UINT value;
  } kNames[] = {
      {"WM_TIMER", WM_TIMER},         {"WM_CLOSE", WM_CLOSE},
      {"WM_KEYDOWN", WM_KEYDOWN},     {"WM_KEYUP", WM_KEYUP},
      {"WM_CHAR", WM_CHAR},           {"WM_SYSKEYDOWN", WM_SYSKEYDOWN},
      {"WM_MOUSEMOVE", WM_MOUSEMOVE}, {"WM_LBUTTONDOWN", WM_LBUTTONDOWN},
      {"WM_LBUTTONUP", WM_LBUTTONUP}, {"WM_SYSCOMMAND", WM_SYSCOMMAND},
  };
  for (const auto& entry : kNames) {
    if (std::strcmp(entry.name, name) == 0) return entry.value;
  }
  return static_cast<UINT>(Number(step, name));
}

WORD KeyCode(const std::string& name) {
  static const struct {
    const char* name;
    WORD vk;
  } kKeys[] = {
      {"SPACE", VK_SPACE},   {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},
      {"SHIFT", VK_SHIFT},   {"CONTROL", VK_CONTROL}, {"MENU", VK_MENU},   {"LEFT", VK_LEFT},
      {"RIGHT", VK_RIGHT},   {"UP", VK_UP},         {"DOWN", VK_DOWN},     {"BACK", VK_BACK},
  };
  for (const auto& entry : kKeys) {
    if (name == entry.name) return entry.vk;
  }
  if (name.size() == 1 && (std::isalnum(static_cast<unsigned char>(name[0])) != 0)) {
    return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    return static_cast<WORD>(VK_F1 + std::atoi(name.c_str() + 1) - 1);
  }
  return static_cast<WORD>(Number("key", name.c_str()));
}

void SendKeys(const std::string& chord) {
  std::vector<WORD> keys;
  size_t start = 0;
  while (start <= chord.size()) {
    const size_t plus = chord.find('+', start);
    const size_t end = plus == std::string::npos ? chord.size() : plus;
    keys.push_back(KeyCode(chord.substr(start, end - start)));
    start = end + 1;
  }
  std::vector<INPUT> inputs;
  for (WORD vk : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    inputs.push_back(in);
  }
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *it;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(*it, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(in);
  }
  if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size()) {
    Fail("key", "SendInput did not take every event");
  }
}

void NeedProcess(const char* step, const Target& t) {
  if (t.process == nullptr) Fail(step, "no process: use start or attach first");
}

void NeedWindow(const char* step, const Target& t) {
  if (t.window == nullptr) Fail(step, "no current window: use wait-window or select first");
}

// Polls at 1 ms: a window that shows for a moment must still be seen.
DWORD WaitExit(const char* step, Target& t, DWORD ms, bool forbidWindows) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  for (;;) {
    if (forbidWindows) {
      const auto shown = TopLevelWindows(t.pid, true);
      if (!shown.empty()) {
        Describe("shown", shown.front());
        TerminateProcess(t.process, 1);
        Fail(step, "the process showed a window");
      }
    }
    if (WaitForSingleObject(t.process, 1) == WAIT_OBJECT_0) break;
    if (GetTickCount64() >= deadline) {
      TerminateProcess(t.process, 1);
      WaitForSingleObject(t.process, 5000);
      Fail(step, "still running after " + std::to_string(ms) + " ms (terminated)");
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(t.process, &code);
  std::printf("exit=%lu\n", static_cast<unsigned long>(code));
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], running_flag::kReadFlagArgument) == 0) {
    return running_flag::ReadHere();
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Target t;
  int i = 1;
  auto arg = [&](const char* step) -> const char* {
    if (i >= argc) Fail(step, "missing argument");
    return argv[i++];
  };

  while (i < argc) {
    const char* step = argv[i++];
    const std::string s = step;
    if (s == "start") {
      std::string line = arg(step);
      if (const size_t at = line.find("{desktop}"); at != std::string::npos) {
        line.replace(at, std::strlen("{desktop}"), std::to_string(HandleValue(GetDesktopWindow())));
        std::printf("line=%s\n", line.c_str());
      }
      STARTUPINFOA si{};
      si.cb = sizeof si;
      PROCESS_INFORMATION pi{};
      if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi)) {
        Fail(step, "CreateProcess failed, error " + std::to_string(GetLastError()));
      }
      CloseHandle(pi.hThread);
      t = Target{pi.hProcess, pi.dwProcessId, false, true, nullptr};
      std::printf("pid=%lu\n", static_cast<unsigned long>(pi.dwProcessId));
    } else if (s == "attach") {
      const DWORD pid = static_cast<DWORD>(Number(step, arg(step)));
      HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                             FALSE, pid);
      if (h == nullptr) Fail(step, "no such process " + std::to_string(pid));
      t = Target{h, pid, false, false, nullptr};
    } else if (s == "wait-window") {
      NeedProcess(step, t);
      const DWORD ms = static_cast<DWORD>(Number(step, arg(step)));
      const ULONGLONG deadline = GetTickCount64() + ms;
      for (;;) {
        const auto shown = TopLevelWindows(t.pid, true);
        if (!shown.empty()) {
          t.window = shown.front();
          break;
        }
        if (WaitForSingleObject(t.process, 0) == WAIT_OBJECT_0) {
          DWORD code = 0;
          GetExitCodeProcess(t.process, &code);
          Fail(step, "the process ended (exit " + std::to_string(code) + ") without a window");
        }
        if (GetTickCount64() >= deadline) Fail(step, "no visible window within " + std::to_string(ms) + " ms");
        Sleep(10);
      }
      std::printf("hwnd=%lu\n", HandleValue(t.window));
    } else if (s == "select") {
      t.window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(Number(step, arg(step))));
      if (!IsWindow(t.window)) Fail(step, "not a window");
    } else if (s == "windows") {
      NeedProcess(step, t);
      for (HWND h : TopLevelWindows(t.pid, false)) Describe("window", h);
    } else if (s == "children") {
      NeedWindow(step, t);
      std::vector<HWND> children;
      EnumChildWindows(t.window, CollectChild, reinterpret_cast<LPARAM>(&children));
      for (HWND h : children) Describe("child", h);
    } else if (s == "info") {
      NeedWindow(step, t);
      Describe("window", t.window);
    } else if (s == "exits-windowless") {
      NeedProcess(step, t);
      const DWORD expected = static_cast<DWORD>(Number(step, arg(step)));
      const DWORD code = WaitExit(step, t, static_cast<DWORD>(Number(step, arg(step))), true);
      if (code != expected) Fail(step, "exit code " + std::to_string(code) + ", expected " + std::to_string(expected));
    } else if (s == "ended") {
      NeedProcess(step, t);
      const bool ended = WaitForSingleObject(t.process, static_cast<DWORD>(Number(step, arg(step)))) == WAIT_OBJECT_0;
      std::printf("ended=%d\n", ended ? 1 : 0);
      if (ended) {
        DWORD code = 0;
        GetExitCodeProcess(t.process, &code);
        std::printf("exit=%lu\n", static_cast<unsigned long>(code));
      }
    } else if (s == "wait-exit") {
      NeedProcess(step, t);
      WaitExit(step, t, static_cast<DWORD>(Number(step, arg(step))), false);
    } else if (s == "expect-exit") {
      NeedProcess(step, t);
      const DWORD expected = static_cast<DWORD>(Number(step, arg(step)));
      const DWORD code = WaitExit(step, t, static_cast<DWORD>(Number(step, arg(step))), false);
      if (code != expected) Fail(step, "exit code " + std::to_string(code) + ", expected " + std::to_string(expected));
    } else if (s == "expect-running") {
      NeedProcess(step, t);
      const DWORD ms = static_cast<DWORD>(Number(step, arg(step)));
      if (WaitForSingleObject(t.process, ms) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(t.process, &code);
        Fail(step, "the process ended (exit " + std::to_string(code) + ")");
      }
    } else if (s == "terminate") {
      NeedProcess(step, t);
      TerminateProcess(t.process, 1);
      WaitForSingleObject(t.process, 5000);
    } else if (s == "detach") {
      t.detached = true;
    } else if (s == "post") {
      NeedWindow(step, t);
      const UINT msg = MessageNumber(step, arg(step));
      const WPARAM wp = static_cast<WPARAM>(Number(step, arg(step)));
      const LPARAM lp = static_cast<LPARAM>(Number(step, arg(step)));
      if (!PostMessageA(t.window, msg, wp, lp)) Fail(step, "PostMessage failed");
    } else if (s == "key") {
      SendKeys(arg(step));
    } else if (s == "pixel") {
      const int x = static_cast<int>(Number(step, arg(step)));
      const int y = static_cast<int>(Number(step, arg(step)));
      HDC screen = GetDC(nullptr);
      const COLORREF c = GetPixel(screen, x, y);
      ReleaseDC(nullptr, screen);
      if (c == CLR_INVALID) Fail(step, "no pixel there");
      std::printf("pixel=%02X%02X%02X\n", GetRValue(c), GetGValue(c), GetBValue(c));
    } else if (s == "spi") {
      std::printf("running=%d\n", running_flag::Read());
    } else if (s == "spi-set") {
      running_flag::Set(Number(step, arg(step)) != 0);
    } else if (s == "expect-spi") {
      const long expected = Number(step, arg(step));
      const int seen = running_flag::Read();
      std::printf("running=%d\n", seen);
      if (seen != (expected ? 1 : 0)) Fail(step, "screen-saver-running flag is " + std::to_string(seen));
    } else if (s == "cursor") {
      CURSORINFO info{};
      info.cbSize = sizeof info;
      if (!GetCursorInfo(&info)) Fail(step, "GetCursorInfo failed");
      std::printf("cursor=%s\n", (info.flags & CURSOR_SHOWING) ? "shown" : "hidden");
    } else if (s == "foreground") {
      std::printf("foreground=%lu\n", HandleValue(GetForegroundWindow()));
    } else if (s == "screen") {
      std::printf("screen=%dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    } else if (s == "desktop") {
      std::printf("desktop=%lu shell=%lu\n", HandleValue(GetDesktopWindow()),
                  HandleValue(GetShellWindow()));
    } else if (s == "sleep") {
      Sleep(static_cast<DWORD>(Number(step, arg(step))));
    } else {
      Fail(step, "unknown step");
    }
  }

  if (t.startedHere && !t.detached && WaitForSingleObject(t.process, 0) == WAIT_TIMEOUT) {
    TerminateProcess(t.process, 1);
    WaitForSingleObject(t.process, 5000);
    Fail("end", "the started process was still running (terminated)");
  }
  return 0;
}
