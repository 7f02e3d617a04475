// The least a preview can do: one window, made a child of the host named by
// "/p <handle>", kept until the host is hidden. The start-up benchmark holds
// the saver's preview against this.
#include <windows.h>

#include <cstdlib>
#include <cstring>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  const char* p = std::strstr(commandLine, "/p ");
  if (p == nullptr) return 0;
  HWND host = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoul(p + 3, nullptr, 10)));
  if (!IsWindow(host)) return 0;

  HWND box = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_BORDER, 0, 0, 150, 122, nullptr, nullptr,
                             instance, nullptr);
  SetWindowLongA(box, GWL_STYLE, WS_CHILD | WS_BORDER);
  SetParent(box, host);
  SetWindowPos(box, nullptr, 0, 0, 150, 122, SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);

  while (IsWindowVisible(host)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 15, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  return 0;
}
