// Mouse and keyboard messages as the runtime's events.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/window_system.h"

namespace win32 {

// From a mouse message's key flags: 1 left, 2 right, 4 middle.
int16_t MouseButtons(WPARAM keyFlags);

// 1 Shift, 2 Ctrl, 4 Alt. Mouse messages carry Shift and Ctrl; Alt is asked
// of the keyboard state.
int16_t ShiftState(bool shift, bool control, bool alt);
int16_t MouseShiftState(WPARAM keyFlags);
int16_t KeyboardShiftState();

rt::Event MouseMoveEvent(HWND window, WPARAM keyFlags, LPARAM position);
rt::Event KeyDownEvent(HWND window, WPARAM virtualKey);

// The button a WM_xBUTTONDOWN or WM_xBUTTONUP message names (1, 2 or 4), or 0.
int16_t ButtonOfMessage(UINT message);

}  // namespace win32
