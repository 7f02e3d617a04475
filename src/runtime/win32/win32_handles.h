// Window and GDI handles travel through the runtime as 32 bits.
#pragma once

#include <windows.h>

#include <cstdint>

#include "runtime/types.h"

namespace win32 {

// Handles mean the same in their low 32 bits on 32- and 64-bit Windows, and
// widen by sign extension: -1 stays HWND_TOPMOST.
inline HWND ToHwnd(rt::Handle handle) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(handle));
}

inline rt::Handle ToHandle(HWND window) {
  return static_cast<rt::Handle>(reinterpret_cast<intptr_t>(window));
}

}  // namespace win32
