#include "startup/modStartup.h"

#include <string>

#include "runtime/app.h"
#include "runtime/system.h"
#include "runtime/text.h"
#include "saver/frmSaver.h"
#include "settings/frmConfig.h"
#include "startup/frmPreview.h"

using namespace rt;

namespace modStartup {

namespace {
// Between two looks at the host window the preview sleeps until a message
// arrives, or this long: the end still follows the host's hiding closely.
constexpr Long kPreviewPollMs = 15;

void ClearScreenSaverRunning() { SystemParametersInfoA(kSpiSetScreenSaverRunning, 0, 0, 0); }
}  // namespace

std::optional<Long> HandleField(std::string_view commandLine) {
  return TextToHandle(Right(commandLine, Len(commandLine) - 3));
}

void EndWithFlagCleared() {
  ClearScreenSaverRunning();
  End();
}

void Main() {
  // True with all bits set, in every mode, before the line is read.
  SystemParametersInfoA(kSpiSetScreenSaverRunning, -1, 0, 0);

  const std::string line = Command();
  if (Left(line, 2) == "/a") {
    // Without a usable handle the password change belongs to the window the
    // user is working in.
    const std::optional<Long> field = HandleField(line);
    const Handle host = field ? *field : GetForegroundWindow();
    PwdChangePasswordA("SCRSAVE", host, 0, 0);
    EndWithFlagCleared();
  }

  // A second copy must leave the running copy's flag as it is.
  if (PrevInstance()) End();

  bool settingsShown = false;
  if (InStr(LCase(line), "s") > 0) frmSaver().Show();
  if (InStr(LCase(line), "c") > 0) {
    frmConfig().Show();
    settingsShown = true;
  }
  if (InStr(LCase(line), "p") > 0) RunPreview();
  if (Len(line) == 0) {
    frmConfig().Show();
    settingsShown = true;
  }

  // A line that names no mode ends the program when Main returns.
  if (!settingsShown) ClearScreenSaverRunning();
}

void RunPreview() {
  const std::optional<Long> host = HandleField(Command());
  if (!host) EndWithFlagCleared();  // nothing has been loaded or shown yet

  SetParent(frmPreview().Picture1.hWnd(), *host);
  frmPreview().Picture1.SetLeft(0);
  frmPreview().Picture1.SetTop(0);
  DoEvents();
  while (IsWindowVisible(*host) != 0) {
    WaitForEvents(kPreviewPollMs);
    DoEvents();
  }
  EndWithFlagCleared();
}

}  // namespace modStartup
