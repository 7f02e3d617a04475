// Our window classes: forms, picture boxes and frames share one window
// procedure, which hands every message to the window's WindowRecord; the
// hidden owner of the forms has a class of its own.
#pragma once

#include <windows.h>

namespace win32 {

inline constexpr char kFormClass[] = "LumraSaverForm";
inline constexpr char kPictureBoxClass[] = "LumraSaverPictureBox";
inline constexpr char kFrameClass[] = "LumraSaverFrame";
inline constexpr char kOwnerClass[] = "LumraSaverOwner";

// Once per process; later calls find the classes registered.
void RegisterWindowClasses(HINSTANCE instance);

}  // namespace win32
