// The start-up module: the program's entry procedure and the preview.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/types.h"

namespace modStartup {

// Called once by the runtime, before any form is loaded.
void Main();

// Shows the preview inside the host window the command line names and ends
// the program once that window is no longer visible. Returns only when the
// line names no usable host while a form is up (the settings dialog that the
// same line opened): that form's closing then ends the program.
void RunPreview();

// The host window's handle: the command line from its fourth character on.
std::optional<rt::Long> HandleField(std::string_view commandLine);

// The preview's host from the handle field, unless that names the desktop,
// which never hides: a box put there would stay for ever.
std::optional<rt::Long> PreviewHost(std::string_view commandLine);

// Every mode but the saver ends with the system's screen-saver-running flag
// cleared again: a settings dialog or a preview is no running screen saver.
[[noreturn]] void EndWithFlagCleared();

// For the runtime, when a failure ends the program (a window that cannot be
// made): the flag is cleared as on every other end. Only a first copy makes
// windows, so the flag is this copy's.
void ClearFlagAfterFailure();

}  // namespace modStartup
