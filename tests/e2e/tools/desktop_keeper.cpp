// Keeps Wine's desktop for as long as a test run lasts. Wine ends its
// desktop process a few seconds after the last program with a window on it
// has gone, and starts a new one for the next program: the new one makes its
// desktop window the foreground, taking it from whatever window is showing
// at that moment, and the desktop window gets a new handle. One hidden
// window of ours keeps the desktop process, so neither happens mid-run.
//
//   desktop_keeper.exe     runs until it is ended (wine_env.sh stop)
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (CreateWindowExA(0, "STATIC", "desktop keeper", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                      instance, nullptr) == nullptr) {
    return 1;
  }
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
