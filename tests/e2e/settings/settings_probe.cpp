// Looks at the settings dialog of a running saver from outside, the way the
// system sees it, and stands in for the display settings' preview host.
//
//   settings_probe.exe look PID [X,Y ...]
//       The dialog: the visible top-level window of PID titled
//       "Screen Saver Settings". Prints its styles, owner, outer and client
//       rectangles, the screen, the foreground and focused windows, each
//       push button (centre on the screen, whether it has the focus, whether
//       it is drawn as the default one), the centre of the close box and
//       a point of the title bar.
//       Each X,Y is a point of the dialog's client area whose colour on the
//       screen is printed as pixel=X,Y:RRGGBB.
//   settings_probe.exe wait-focus PID TEXT MS
//       Until the focused window is the dialog's control with TEXT (and the
//       dialog is the foreground window), or MS ran out; then as "look".
//   settings_probe.exe host
//       Shows a host window, prints host=HANDLE (unsigned decimal, as a
//       command line carries it) and serves it until it is closed, or for a
//       minute at most.
//   settings_probe.exe other PID MS
//       Shows a window of its own and gives it the activation, as when a
//       person switches to another program; once the dialog of PID has let
//       go of the activation and the keyboard (MS at most) prints
//       other_foreground=0|1, dialog_let_go=0|1 and other=HANDLE, then serves
//       the window until it is closed, or for a minute at most.
//   settings_probe.exe activate PID
//       Gives the activation back to the dialog of PID, as the system's task
//       switcher does.
//   settings_probe.exe box HOST PID MS
//       The windows of PID inside HOST: box=HANDLE at=X,Y size=WxH visible=0|1
//       parent=HANDLE, one line each; once one of them is visible at the
//       host's client 0,0, or MS ran out.
//
// Everything is printed as key=value; the scenario decides what must hold.
// Exit code 0, or 1 with "FAIL: ..." when the thing to look at is not there.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kDialogTitle[] = "Screen Saver Settings";

[[noreturn]] void Fail(const std::string& why) {
  std::printf("FAIL: %s\n", why.c_str());
  std::fflush(stdout);
  std::exit(1);
}

unsigned long HandleValue(HWND h) {
  return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(h) & 0xFFFFFFFFu);
}

HWND HandleFrom(const char* text) {
  return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoul(text, nullptr, 10)));
}

std::string ClassOf(HWND h) {
  char name[256] = {};
  GetClassNameA(h, name, sizeof name);
  return name;
}

// Read through the window's own text, so that a window of another process
// answers with what it holds now.
std::string TextOf(HWND h) {
  char text[512] = {};
  SendMessageTimeoutA(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
  return text;
}

DWORD ProcessOf(HWND h) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  return pid;
}

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindDialog(HWND h, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  if (ProcessOf(h) == s->pid && IsWindowVisible(h) && TextOf(h) == kDialogTitle) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

HWND Dialog(DWORD pid) {
  Search s{pid, nullptr};
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&s));
  if (s.found == nullptr) Fail("process " + std::to_string(pid) + " shows no \"" + kDialogTitle + "\"");
  return s.found;
}

BOOL CALLBACK CollectChild(HWND h, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(h);
  return TRUE;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND FocusOf(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The close box found the way the system finds it: by asking the window what
// each point of its title bar is.
bool CloseBox(HWND dialog, POINT& centre) {
  RECT outer{}, client{};
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &client);
  POINT clientTop{0, 0};
  ClientToScreen(dialog, &clientTop);
  const int y = (outer.top + clientTop.y) / 2;
  int right = -1, left = -1;
  for (int x = outer.right - 1; x >= outer.left; --x) {
    DWORD_PTR hit = 0;
    SendMessageTimeoutA(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
    if (hit == HTCLOSE) {
      if (right < 0) right = x;
      left = x;
    } else if (right >= 0) {
      break;
    }
  }
  if (right < 0) return false;
  // Its height is the caption's: look up and down from the middle row.
  int top = y, bottom = y;
  const int x = (left + right) / 2;
  for (;;) {
    DWORD_PTR hit = 0;
    SendMessageTimeoutA(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, top - 1), SMTO_ABORTIFHUNG, 5000, &hit);
    if (hit != HTCLOSE || top <= outer.top) break;
    --top;
  }
  for (;;) {
    DWORD_PTR hit = 0;
    SendMessageTimeoutA(dialog, WM_NCHITTEST, 0, MAKELPARAM(x, bottom + 1), SMTO_ABORTIFHUNG, 5000, &hit);
    if (hit != HTCLOSE || bottom >= outer.bottom) break;
    ++bottom;
  }
  centre = {x, (top + bottom) / 2};
  std::printf("close_box=%ld,%ld size=%dx%d\n", centre.x, centre.y, right - left + 1, bottom - top + 1);
  return true;
}

void Look(DWORD pid, int pointCount, char** points) {
  HWND dialog = Dialog(pid);
  RECT outer{}, client{};
  GetWindowRect(dialog, &outer);
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  HWND owner = GetWindow(dialog, GW_OWNER);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);

  std::printf("dialog=%lu class=%s\n", HandleValue(dialog), ClassOf(dialog).c_str());
  std::printf("style=0x%08lx exstyle=0x%08lx\n",
              static_cast<unsigned long>(GetWindowLongA(dialog, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  std::printf("owner=%lu owner_visible=%d owner_pid_same=%d\n", HandleValue(owner),
              owner && IsWindowVisible(owner) ? 1 : 0, owner && ProcessOf(owner) == pid ? 1 : 0);
  std::printf("outer=%ld,%ld,%ld,%ld\n", outer.left, outer.top, outer.right - outer.left,
              outer.bottom - outer.top);
  std::printf("client=%ld,%ld,%ld,%ld\n", origin.x, origin.y, client.right, client.bottom);
  std::printf("screen=%d,%d dpi=%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), dpi);
  std::printf("foreground=%d\n", GetForegroundWindow() == dialog ? 1 : 0);
  // Whose window has the foreground instead, when the dialog lacks it.
  HWND foreground = GetForegroundWindow();
  std::printf("foreground_window=%lu foreground_pid=%lu foreground_class=%s\n", HandleValue(foreground),
              static_cast<unsigned long>(foreground ? ProcessOf(foreground) : 0),
              foreground ? ClassOf(foreground).c_str() : "");

  HWND focus = FocusOf(dialog);
  std::printf("focus_class=%s focus_text=%s focus_inside=%d\n", focus ? ClassOf(focus).c_str() : "",
              focus ? TextOf(focus).c_str() : "", focus && IsChild(dialog, focus) ? 1 : 0);

  for (HWND child : Children(dialog)) {
    if (ClassOf(child) != "Button") continue;
    RECT r{};
    GetWindowRect(child, &r);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    // The text has no blanks: the scenario reads the line as words.
    std::printf("button=%s at=%ld,%ld default=%d focused=%d\n", TextOf(child).c_str(),
                (r.left + r.right) / 2, (r.top + r.bottom) / 2,
                (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 1 : 0, child == focus ? 1 : 0);
  }

  // Where a resizable window offers sizing: the middle of each side of its
  // border, and its corners.
  const LONG midX = (outer.left + outer.right) / 2, midY = (outer.top + outer.bottom) / 2;
  const POINT edges[] = {{outer.left, midY},       {outer.right - 1, midY},
                         {midX, outer.top},        {midX, outer.bottom - 1},
                         {outer.left, outer.top},  {outer.right - 1, outer.bottom - 1}};
  std::printf("edges=");
  for (const POINT& p : edges) {
    DWORD_PTR hit = 0;
    SendMessageTimeoutA(dialog, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y), SMTO_ABORTIFHUNG, 5000, &hit);
    std::printf("%s%ld", &p == edges ? "" : ",", static_cast<long>(hit));
  }
  std::printf("\n");

  POINT close{};
  if (!CloseBox(dialog, close)) std::printf("close_box=none\n");

  // Where a click activates the dialog without touching a control: the
  // middle of its title bar, if the window says it is the caption there.
  const POINT caption{(outer.left + outer.right) / 2, (outer.top + origin.y) / 2};
  DWORD_PTR hit = 0;
  SendMessageTimeoutA(dialog, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y), SMTO_ABORTIFHUNG, 5000, &hit);
  if (hit == HTCAPTION) {
    std::printf("caption=%ld,%ld\n", caption.x, caption.y);
  } else {
    std::printf("caption=none\n");
  }

  for (int i = 0; i < pointCount; ++i) {
    int x = 0, y = 0;
    if (std::sscanf(points[i], "%d,%d", &x, &y) != 2) Fail(std::string("not a point: ") + points[i]);
    const COLORREF c = GetPixel(screen, origin.x + x, origin.y + y);
    std::printf("pixel=%d,%d:%02X%02X%02X\n", x, y, GetRValue(c), GetGValue(c), GetBValue(c));
  }
  ReleaseDC(nullptr, screen);
}

void WaitFocus(DWORD pid, const std::string& text, DWORD ms) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  for (;;) {
    HWND dialog = Dialog(pid);
    HWND focus = FocusOf(dialog);
    if (GetForegroundWindow() == dialog && focus && IsChild(dialog, focus) && TextOf(focus) == text) break;
    if (GetTickCount64() >= deadline) break;
    Sleep(20);
  }
  Look(pid, 0, nullptr);
}

LRESULT CALLBACK OwnWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(h, msg, wp, lp);
}

// A window of the probe's own, away from the centre of the screen, where
// the dialog goes.
HWND ShowOwnWindow(const char* title, int top, int showCommand) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "LumraSettingsProbeWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowA(wc.lpszClassName, title, WS_OVERLAPPEDWINDOW, 10, top, 240, 200,
                              nullptr, nullptr, wc.hInstance, nullptr);
  if (window == nullptr) Fail(std::string("cannot create the window \"") + title + "\"");
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return window;
}

// Serves the window until it is closed, or for a minute at most: a scenario
// that forgets it must not hang.
int ServeUntilClosed(HWND window, const char* name) {
  SetTimer(window, 1, 60000, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == window) {
      std::printf("FAIL: the %s was never closed\n", name);
      DestroyWindow(window);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::printf("%s_closed=1\n", name);
  return 0;
}

int Host() {
  HWND host = ShowOwnWindow("Preview host", 10, SW_SHOWNOACTIVATE);
  std::printf("host=%lu\n", HandleValue(host));
  return ServeUntilClosed(host, "host");
}

// Whether the dialog's thread has let go of the activation and the keyboard,
// as it does once another program's window is the active one.
bool LetGo(HWND dialog) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) return false;
  return GetForegroundWindow() != dialog && info.hwndActive != dialog &&
         !(info.hwndFocus && IsChild(dialog, info.hwndFocus));
}

// Another program's window takes the activation, the way a person switches
// to another program; the dialog must let go of it before this says so.
int Other(DWORD pid, DWORD ms) {
  HWND dialog = Dialog(pid);
  HWND other = ShowOwnWindow("Other window", 520, SW_SHOWNORMAL);
  SetForegroundWindow(other);
  const ULONGLONG deadline = GetTickCount64() + ms;
  while (!LetGo(dialog) && GetTickCount64() < deadline) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(20);
  }
  std::printf("other_foreground=%d\n", GetForegroundWindow() == other ? 1 : 0);
  std::printf("dialog_let_go=%d\n", LetGo(dialog) ? 1 : 0);
  std::printf("other=%lu\n", HandleValue(other));
  return ServeUntilClosed(other, "other");
}

// Gives the activation back to the dialog the way the system's task
// switcher does.
void Activate(DWORD pid) {
  if (!SetForegroundWindow(Dialog(pid))) Fail("SetForegroundWindow failed");
}

struct Placed {
  HWND window;
  RECT inHost;
};

std::vector<Placed> WindowsInHost(HWND host, DWORD pid) {
  std::vector<Placed> found;
  for (HWND child : Children(host)) {
    if (ProcessOf(child) != pid) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&r), 2);
    found.push_back({child, r});
  }
  return found;
}

// The box may turn up at its stored place and move to the corner just after.
void Box(HWND host, DWORD pid, DWORD ms) {
  if (!IsWindow(host)) Fail("no host window");
  const ULONGLONG deadline = GetTickCount64() + ms;
  std::vector<Placed> found;
  for (;;) {
    found = WindowsInHost(host, pid);
    bool settled = false;
    for (const Placed& p : found) {
      settled = settled || (p.inHost.left == 0 && p.inHost.top == 0 && IsWindowVisible(p.window));
    }
    if (settled || GetTickCount64() >= deadline) break;
    Sleep(20);
  }
  for (const Placed& p : found) {
    std::printf("box=%lu at=%ld,%ld size=%ldx%ld visible=%d parent=%lu\n", HandleValue(p.window),
                p.inHost.left, p.inHost.top, p.inHost.right - p.inHost.left,
                p.inHost.bottom - p.inHost.top, IsWindowVisible(p.window) ? 1 : 0,
                HandleValue(GetParent(p.window)));
  }
}

DWORD Pid(const char* text) { return static_cast<DWORD>(std::strtoul(text, nullptr, 10)); }

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "look" && argc >= 3) {
    Look(Pid(argv[2]), argc - 3, argv + 3);
  } else if (mode == "wait-focus" && argc == 5) {
    WaitFocus(Pid(argv[2]), argv[3], static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10)));
  } else if (mode == "host" && argc == 2) {
    return Host();
  } else if (mode == "other" && argc == 4) {
    return Other(Pid(argv[2]), static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
  } else if (mode == "activate" && argc == 3) {
    Activate(Pid(argv[2]));
  } else if (mode == "box" && argc == 5) {
    Box(HandleFrom(argv[2]), Pid(argv[3]), static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10)));
  } else {
    std::printf(
        "usage: settings_probe look PID [X,Y...] | wait-focus PID TEXT MS | host | other PID MS |"
        " activate PID | box HOST PID MS\n");
    return 2;
  }
  return 0;
}
