// Looks at the settings dialog of a running saver from outside, the way the
// system sees it, and stands in for the display settings' preview host.
//
//   settings_probe.exe look PID [X,Y ...]
//       The dialog: the visible top-level window of PID titled
//       "Screen Saver Settings". Prints its styles, owner, outer and client
//       rectangles, the screen, the foreground and focused windows, each
//       push button (centre on the screen, whether it has the focus, whether
//       it is drawn as the default one) and the centre of the close box.
//       Each X,Y is a point of the dialog's client area whose colour on the
//       screen is printed as pixel=X,Y:RRGGBB.
//   settings_probe.exe wait-focus PID TEXT MS
//       Until the focused window is the dialog's control with TEXT (and the
//       dialog is the foreground window), or MS ran out; then as "look".
//   settings_probe.exe host
//       Shows a host window, prints host=HANDLE (unsigned decimal, as a
//       command line carries it) and serves it until it is closed, or for a
//       minute at most.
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

LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(h, msg, wp, lp);
}

int Host() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "LumraSettingsPreviewHost";
  RegisterClassA(&wc);
  // Away from the centre of the screen, where the dialog goes.
  HWND host = CreateWindowA(wc.lpszClassName, "Preview host", WS_OVERLAPPEDWINDOW, 10, 10, 240, 200,
                            nullptr, nullptr, wc.hInstance, nullptr);
  if (host == nullptr) Fail("cannot create the host window");
  ShowWindow(host, SW_SHOWNOACTIVATE);
  UpdateWindow(host);
  std::printf("host=%lu\n", HandleValue(host));
  std::fflush(stdout);

  // A minute at most: a scenario that forgets the host must not hang.
  SetTimer(host, 1, 60000, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == host) {
      std::printf("FAIL: the host was never closed\n");
      DestroyWindow(host);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  std::printf("host_closed=1\n");
  return 0;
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
  } else if (mode == "box" && argc == 5) {
    Box(HandleFrom(argv[2]), Pid(argv[3]), static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10)));
  } else {
    std::printf("usage: settings_probe look PID [X,Y...] | wait-focus PID TEXT MS | host | box HOST PID MS\n");
    return 2;
  }
  return 0;
}
