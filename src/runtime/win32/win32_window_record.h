// What the window system keeps for each window of its own classes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/picture.h"
#include "runtime/types.h"
#include "runtime/win32/win32_paint.h"

namespace win32 {

class Win32WindowSystem;

enum class WindowKind { Form, PictureBox, Frame };

struct TabStop {
  HWND window;
  int16_t tabIndex;
};

struct WindowRecord {
  WindowRecord(Win32WindowSystem& owner, WindowKind windowKind) : system(&owner), kind(windowKind) {}
  ~WindowRecord() {
    if (bigIcon) DestroyIcon(bigIcon);
    if (smallIcon) DestroyIcon(smallIcon);
  }
  WindowRecord(const WindowRecord&) = delete;
  WindowRecord& operator=(const WindowRecord&) = delete;

  Win32WindowSystem* system;
  WindowKind kind;
  HWND hwnd = nullptr;

  rt::Colour backColor = 0;
  rt::Colour foreColor = 0;
  std::string caption;     // frames draw their own
  HFONT font = nullptr;    // frames: the caption's font
  rt::Picture picture;     // held while the window shows it
  std::vector<LabelLook> labels;  // the windowless labels it contains

  std::vector<TabStop> tabStops;  // its own buttons, in tab order
  bool hasButtons = false;        // forms: a button somewhere inside
  HWND lastFocus = nullptr;       // forms: the control to give the keyboard back to

  int16_t pressedButtons = 0;     // pressed over this window and not yet released

  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
};

}  // namespace win32
