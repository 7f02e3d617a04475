// Whether a window of another process is visible, asked in a way whose
// answer holds while that process may be ending.
//
// Wine's IsWindowVisible reads the window's own style, then asks for its
// parents to check theirs; when the window is destroyed between the two, it
// finds no parents and answers TRUE. Seen from a host as the preview ended:
// the box inside a host that was never shown came back visible, and was no
// window any more right after. A window that still exists after the call
// existed all through it (a handle is not given out again so soon), so the
// answer stands; for one that is gone by then the answer tells nothing.
#pragma once

#include <windows.h>

inline bool SeenVisible(HWND window) { return IsWindowVisible(window) && IsWindow(window); }
