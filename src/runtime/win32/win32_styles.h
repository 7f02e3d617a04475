// Window styles from stored descriptions.
#pragma once

#include <windows.h>

#include "runtime/description.h"

namespace win32 {

struct WindowStyles {
  DWORD style = 0;
  DWORD exStyle = 0;
};

// A form, as created: hidden.
WindowStyles FormStyles(const rt::FormDescription& form);

WindowStyles PictureBoxStyles(const rt::ControlDescription& box);
WindowStyles FrameStyles(const rt::ControlDescription& frame);
WindowStyles ButtonStyles(const rt::ControlDescription& button);

}  // namespace win32
