// The preview host: does what the display settings do with a screen saver's
// preview, and checks what the saver does in return.
//
//   preview_host.exe SAVER [--hidden-host] [--destroy] [--second-copy]
//                          [--password-change] [--hold MS] [--measure]
//
// SAVER is the program's Windows path. The host shows a visible
// WS_OVERLAPPEDWINDOW, starts "SAVER" /p <host handle, unsigned decimal>
// exactly so, waits for the preview box to become its child, checks the box,
// then hides the host (or destroys it, --destroy) and checks that the saver
// ends by itself within half a second with exit code 0.
//
//   --hidden-host   the host is never shown: the saver must show nothing and end
//   --second-copy   while the preview runs, a second copy with the same line
//                   must end at once, without a window, with exit code 0,
//                   and leave the running copy's flag set
//   --password-change  the same with "/a <host handle>" as the second line:
//                   the password change beside a running copy
//   --hold MS       keep the preview running MS milliseconds before hiding
//   --measure       for the benchmarks: print only the times, and leave the
//                   screen-saver-running flag alone (a program of ours that
//                   only makes the box does not set it)
//
// Prints key=value lines (pid, startup_ms, ended_ms, ...) and "FAIL: ..." for
// every check that does not hold; the exit code is 1 if any failed.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "running_flag.h"
#include "seen_visible.h"

namespace {

constexpr int kBoxWidth = 150;
constexpr int kBoxHeight = 122;
constexpr DWORD kEndWithinMs = 500;
constexpr DWORD kAppearWithinMs = 15000;
constexpr DWORD kSettleWithinMs = 3000;
constexpr DWORD kSecondCopyWithinMs = 5000;

int failures = 0;
bool measuring = false;  // --measure

void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL: %s\n", what.c_str());
}

void Report(const char* format, ...) {
  if (measuring) return;
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Waits for the process while the host keeps answering its messages: the
// saver's cross-process calls on the host window need them answered.
bool WaitPumping(HANDLE process, DWORD ms) {
  const double deadline = Now() + ms;
  for (;;) {
    const double left = deadline - Now();
    if (left <= 0) return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    const DWORD r = MsgWaitForMultipleObjects(1, &process, FALSE, static_cast<DWORD>(left) + 1,
                                              QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) return true;
    Pump();
  }
}

LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(h, msg, wp, lp);
}

struct Started {
  PROCESS_INFORMATION pi{};
  bool ok = false;
};

Started Start(const std::string& line) {
  Started s;
  std::string mutableLine = line;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  s.ok = CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &s.pi) != 0;
  if (s.ok) CloseHandle(s.pi.hThread);
  return s;
}

DWORD ExitCode(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return code;
}

struct WindowsOf {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectVisibleTopLevel(HWND h, LPARAM param) {
  auto* w = reinterpret_cast<WindowsOf*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  if (owner == w->pid && SeenVisible(h)) w->found.push_back(h);
  return TRUE;
}

BOOL CALLBACK CollectChildOf(HWND h, LPARAM param) {
  auto* w = reinterpret_cast<WindowsOf*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  if (owner == w->pid) w->found.push_back(h);
  return TRUE;
}

bool AnyVisible(const std::vector<HWND>& windows) {
  for (HWND h : windows) {
    if (SeenVisible(h)) return true;
  }
  return false;
}

std::vector<HWND> VisibleTopLevel(DWORD pid) {
  WindowsOf w{pid, {}};
  EnumWindows(CollectVisibleTopLevel, reinterpret_cast<LPARAM>(&w));
  return w.found;
}

std::vector<HWND> ChildrenOwnedBy(HWND host, DWORD pid) {
  WindowsOf w{pid, {}};
  EnumChildWindows(host, CollectChildOf, reinterpret_cast<LPARAM>(&w));
  return w.found;
}

// Without flag checks (--measure) every look answers what the check wants.
int SpiRunning(int unchecked) { return measuring ? unchecked : running_flag::Read(); }

struct BoxPlace {
  RECT inHost{};
  bool visible = false;
  HWND parent = nullptr;
};

BoxPlace PlaceOf(HWND box, HWND host) {
  BoxPlace p;
  GetWindowRect(box, &p.inHost);
  MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&p.inHost), 2);
  p.visible = IsWindowVisible(box) != 0;
  p.parent = GetParent(box);
  return p;
}

bool Settled(const BoxPlace& p, HWND host) {
  return p.inHost.left == 0 && p.inHost.top == 0 && p.inHost.right == kBoxWidth &&
         p.inHost.bottom == kBoxHeight && p.visible && p.parent == host;
}

unsigned long HandleValue(HWND h) {
  return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(h) & 0xFFFFFFFFu);
}

// Watches a process that must show nothing: no visible top-level window and
// no visible window inside the host (a box inside a hidden host shows
// nothing). Answers whether it ended within ms.
bool EndsShowingNothing(const Started& s, HWND host, DWORD ms, const char* who) {
  const double deadline = Now() + ms;
  bool shown = false;
  for (;;) {
    if (!shown && (!VisibleTopLevel(s.pi.dwProcessId).empty() ||
                   AnyVisible(ChildrenOwnedBy(host, s.pi.dwProcessId)))) {
      shown = true;
    }
    if (WaitPumping(s.pi.hProcess, 1)) break;
    if (Now() >= deadline) {
      Check(!shown, std::string(who) + " showed a window");
      Check(false, std::string(who) + " still running after " + std::to_string(ms) + " ms");
      TerminateProcess(s.pi.hProcess, 1);
      WaitForSingleObject(s.pi.hProcess, 5000);
      return false;
    }
  }
  Check(!shown, std::string(who) + " showed a window");
  const DWORD code = ExitCode(s.pi.hProcess);
  Report("%s_exit=%lu\n", who, static_cast<unsigned long>(code));
  Check(code == 0, std::string(who) + " ended with exit code " + std::to_string(code));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], running_flag::kReadFlagArgument) == 0) {
    return running_flag::ReadHere();
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc < 2) {
    std::printf("usage: preview_host SAVER [--hidden-host] [--destroy] [--second-copy] [--hold MS] [--measure]\n");
    return 2;
  }
  const std::string saver = argv[1];
  bool hiddenHost = false, destroy = false, secondCopy = false, passwordChange = false;
  DWORD holdMs = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--hidden-host") hiddenHost = true;
    else if (a == "--destroy") destroy = true;
    else if (a == "--second-copy") secondCopy = true;
    else if (a == "--password-change") passwordChange = true;
    else if (a == "--measure") measuring = true;
    else if (a == "--hold" && i + 1 < argc) holdMs = static_cast<DWORD>(std::atol(argv[++i]));
    else {
      std::printf("unknown option %s\n", a.c_str());
      return 2;
    }
  }

  // The flag starts cleared so that "set while the preview runs" is the
  // saver's doing.
  if (!measuring) running_flag::Set(false);

  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "LumraPreviewHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowA(wc.lpszClassName, "Preview host", WS_OVERLAPPEDWINDOW, 40, 40, 360,
                            300, nullptr, nullptr, wc.hInstance, nullptr);
  if (host == nullptr) {
    std::printf("FAIL: cannot create the host window\n");
    return 1;
  }
  if (!hiddenHost) {
    ShowWindow(host, SW_SHOWNORMAL);
    UpdateWindow(host);
  }
  Pump();

  const std::string line = "\"" + saver + "\" /p " + std::to_string(HandleValue(host));
  Report("line=%s\n", line.c_str());
  const double started = Now();
  Started s = Start(line);
  if (!s.ok) {
    std::printf("FAIL: CreateProcess failed, error %lu\n", GetLastError());
    return 1;
  }
  Report("pid=%lu\n", static_cast<unsigned long>(s.pi.dwProcessId));

  if (hiddenHost) {
    EndsShowingNothing(s, host, kAppearWithinMs, "saver");
    const int runningAfter = SpiRunning(0);
    Report("running_after=%d\n", runningAfter);
    Check(runningAfter == 0, "the screen-saver-running flag is still set after the saver ended");
    return failures == 0 ? 0 : 1;
  }

  // The box: the first window of the saver's process to turn up inside the host.
  HWND box = nullptr;
  const double appearDeadline = started + kAppearWithinMs;
  while (box == nullptr) {
    const auto children = ChildrenOwnedBy(host, s.pi.dwProcessId);
    if (!children.empty()) {
      box = children.front();
      break;
    }
    if (WaitPumping(s.pi.hProcess, 1)) {
      std::printf("FAIL: the saver ended (exit %lu) before its box appeared in the host\n",
                  static_cast<unsigned long>(ExitCode(s.pi.hProcess)));
      return 1;
    }
    if (Now() >= appearDeadline) {
      std::printf("FAIL: no box in the host within %lu ms\n", static_cast<unsigned long>(kAppearWithinMs));
      TerminateProcess(s.pi.hProcess, 1);
      return 1;
    }
  }
  std::printf("startup_ms=%.1f\n", Now() - started);

  // The box may arrive at its stored place and move to the corner just after.
  BoxPlace place = PlaceOf(box, host);
  const double settleDeadline = Now() + kSettleWithinMs;
  while (!Settled(place, host) && Now() < settleDeadline) {
    WaitPumping(s.pi.hProcess, 5);
    place = PlaceOf(box, host);
  }
  Report("box=%lu at=%ld,%ld size=%ldx%ld visible=%d parent=%lu children=%zu\n", HandleValue(box),
         place.inHost.left, place.inHost.top, place.inHost.right - place.inHost.left,
         place.inHost.bottom - place.inHost.top, place.visible ? 1 : 0, HandleValue(place.parent),
         ChildrenOwnedBy(host, s.pi.dwProcessId).size());
  Check(place.inHost.left == 0 && place.inHost.top == 0, "the box is not at the host's client 0,0");
  Check(place.inHost.right - place.inHost.left == kBoxWidth &&
            place.inHost.bottom - place.inHost.top == kBoxHeight,
        "the box is not 150x122");
  Check(place.visible, "the box is not visible");
  Check(place.parent == host, "GetParent(box) is not the host");
  Check(GetWindow(host, GW_CHILD) == box, "GetWindow(host, GW_CHILD) is not the box");
  Check(VisibleTopLevel(s.pi.dwProcessId).empty(), "the saver shows a top-level window besides the box");

  const int runningDuringPreview = SpiRunning(1);
  Report("running_during_preview=%d\n", runningDuringPreview);
  Check(runningDuringPreview == 1, "the screen-saver-running flag is not set while the preview runs");

  if (secondCopy || passwordChange) {
    const std::string secondLine =
        passwordChange ? "\"" + saver + "\" /a " + std::to_string(HandleValue(host)) : line;
    Report("second_line=%s\n", secondLine.c_str());
    Started second = Start(secondLine);
    Check(second.ok, "cannot start the second copy");
    if (second.ok) {
      EndsShowingNothing(second, host, kSecondCopyWithinMs, "second");
      CloseHandle(second.pi.hProcess);
    }
    Check(WaitForSingleObject(s.pi.hProcess, 0) == WAIT_TIMEOUT,
          "the first copy ended along with the second");
    Check(IsWindow(box) && GetParent(box) == host, "the first copy's box left the host");
    const int runningAfterSecond = SpiRunning(1);
    Report("running_after_second=%d\n", runningAfterSecond);
    Check(runningAfterSecond == 1, "the second copy cleared the running copy's flag");
  }

  if (holdMs > 0) {
    Report("holding=%lu\n", static_cast<unsigned long>(holdMs));
    if (WaitPumping(s.pi.hProcess, holdMs)) {
      std::printf("FAIL: the saver ended while its host was still visible\n");
      return 1;
    }
  }

  const double hidden = Now();
  if (destroy) {
    DestroyWindow(host);
  } else {
    ShowWindow(host, SW_HIDE);
  }
  const bool endedInTime = WaitPumping(s.pi.hProcess, kEndWithinMs);
  const bool ended = endedInTime || WaitPumping(s.pi.hProcess, 10000);
  const double endedAfter = Now() - hidden;
  if (ended) {
    std::printf("ended_ms=%.1f\n", endedAfter);
  } else {
    TerminateProcess(s.pi.hProcess, 1);
    WaitForSingleObject(s.pi.hProcess, 5000);
  }
  const char* how = destroy ? "destroyed" : "hidden";
  Check(ended, std::string("the saver was still running 10 s after the host was ") + how);
  Check(!ended || endedInTime,
        std::string("the saver ended ") + std::to_string(static_cast<long>(endedAfter)) +
            " ms after the host was " + how + ", not within 500 ms");
  if (ended) {
    const DWORD code = ExitCode(s.pi.hProcess);
    Report("saver_exit=%lu\n", static_cast<unsigned long>(code));
    Check(code == 0, "the saver ended with exit code " + std::to_string(code));
  }
  const int runningAfter = SpiRunning(0);
  Report("running_after=%d\n", runningAfter);
  Check(runningAfter == 0, "the screen-saver-running flag is still set after the preview ended");
  if (!destroy) DestroyWindow(host);
  return failures == 0 ? 0 : 1;
}
