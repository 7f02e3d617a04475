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

std::optional<Long> PreviewHost(std::string_view commandLine) {
  const std::optional<Long> host = HandleField(commandLine);
  if (!host) return std::nullopt;
  const Long desktop = GetDesktopWindow();
  // Without a shell, GetShellWindow answers 0, which is no desktop.
  const Long shell = GetShellWindow();
  if (*host == desktop || (shell != 0 && *host == shell)) return std::nullopt;
  return host;
}

void EndWithFlagCleared() {
  ClearScreenSaverRunning();
  End();
}

void ClearFlagAfterFailure() { ClearScreenSaverRunning(); }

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
    // Beside a running copy the flag is that copy's.
    if (PrevInstance()) End();
    EndWithFlagCleared();
  }

  // A second copy must leave the running copy's flag as it is.
  if (PrevInstance()) End();

  if (InStr(LCase(line), "s") > 0) frmSaver().Show();
  if (InStr(LCase(line), "c") > 0) frmConfig().Show();
  if (InStr(LCase(line), "p") > 0) RunPreview();
  if (Len(line) == 0) frmConfig().Show();

  // Without a form to serve, the program ends when Main returns.
  if (!AnyFormLoaded()) ClearScreenSaverRunning();
}

void RunPreview() {
  const std::optional<Long> host = PreviewHost(Command());
  if (!host) {
    // Nothing to preview. A settings dialog that the same line opened
    // stays up; without one nothing has been loaded or shown yet.
    if (AnyFormLoaded()) return;
    EndWithFlagCleared();
  }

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
