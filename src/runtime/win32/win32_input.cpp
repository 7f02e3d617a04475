/*
 * Builds the runtime's mouse and keyboard events from Win32 message data. Each event carries the
 * window handle narrowed to 32 bits. Buttons use the bits 1, 2 and 4 for left, right and middle,
 * and modifiers use 1, 2 and 4 for Shift, Ctrl and Alt.
 */
#include "runtime/win32/win32_input.h"

#include <windowsx.h>

#include "runtime/win32/win32_handles.h"

namespace win32 {

namespace {
// The high bit of GetKeyState means the key is down, in the state as of the message being handled.
bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }
}  // namespace

int16_t MouseButtons(WPARAM keyFlags) {
  int16_t buttons = 0;
  if (keyFlags & MK_LBUTTON) buttons |= 1;
  if (keyFlags & MK_RBUTTON) buttons |= 2;
  // Left and middle held together give 5.
  if (keyFlags & MK_MBUTTON) buttons |= 4;
  return buttons;
}

int16_t ShiftState(bool shift, bool control, bool alt) {
  return static_cast<int16_t>((shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0));
}

int16_t MouseShiftState(WPARAM keyFlags) {
  // A mouse message's flags carry Shift and Ctrl but not Alt, so Alt is read from the key state.
  return ShiftState((keyFlags & MK_SHIFT) != 0, (keyFlags & MK_CONTROL) != 0, KeyIsDown(VK_MENU));
}

int16_t KeyboardShiftState() {
  return ShiftState(KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL), KeyIsDown(VK_MENU));
}

rt::Event MouseMoveEvent(HWND window, WPARAM keyFlags, LPARAM position) {
  rt::Event event;
  event.kind = rt::EventKind::MouseMove;
  event.window = ToHandle(window);
  event.button = MouseButtons(keyFlags);
  event.shift = MouseShiftState(keyFlags);
  // Signed: a captured pointer left or above the window reports negatives.
  event.x = GET_X_LPARAM(position);
  event.y = GET_Y_LPARAM(position);
  return event;
}

rt::Event KeyDownEvent(HWND window, WPARAM virtualKey) {
  rt::Event event;
  event.kind = rt::EventKind::KeyDown;
  event.window = ToHandle(window);
  // The key code keeps only the low 16 bits of the virtual key.
  event.keyCode = static_cast<int16_t>(virtualKey & 0xFFFF);
  event.shift = KeyboardShiftState();
  return event;
}

// Returns the single button a press or release message concerns; any other message gives 0.
int16_t ButtonOfMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return 4;
    default: return 0;
  }
}

}  // namespace win32
