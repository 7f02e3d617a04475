// The start-up module: the program's entry procedure and the preview.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/types.h"

namespace modStartup {

// Called once by the runtime, before any form is loaded.
void Main();

// Shows the preview inside the host window the command line names and ends
// the program once that window is no longer visible. Never returns.
[[noreturn]] void RunPreview();

// The host window's handle: the command line from its fourth character on.
std::optional<rt::Long> HandleField(std::string_view commandLine);

// Every mode but the saver ends with the system's screen-saver-running flag
// cleared again: a settings dialog or a preview is no running screen saver.
[[noreturn]] void EndWithFlagCleared();

}  // namespace modStartup
