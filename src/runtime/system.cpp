/*
 * Each routine forwards to the SystemRoutines that Routines() returns. When that answer is empty
 * because the routine could not be bound, it is replaced by the fallback the header states: 0 for
 * most routines, 1 for VerifyScreenSavePwd.
 */
#include "system.h"

#include <string>

#include "app.h"

namespace rt {

Long SystemParametersInfoA(Long action, Long param, Long pvParam, Long winIni) {
  return Routines().SystemParametersInfoA(action, param, pvParam, winIni).value_or(0);
}

Long SetWindowPos(Handle window, Handle insertAfter, Long x, Long y, Long cx, Long cy, Long flags) {
  return Routines().SetWindowPos(window, insertAfter, x, y, cx, cy, flags).value_or(0);
}

Long SetParent(Handle child, Handle newParent) {
  return Routines().SetParent(child, newParent).value_or(0);
}

Long IsWindowVisible(Handle window) { return Routines().IsWindowVisible(window).value_or(0); }

Long GetForegroundWindow() { return Routines().GetForegroundWindow().value_or(0); }

Long GetDesktopWindow() { return Routines().GetDesktopWindow().value_or(0); }

Long GetShellWindow() { return Routines().GetShellWindow().value_or(0); }

// The narrowing keeps the low 16 bits, so a count of 32768 reads as -32768 and 65536 as 0; True
// (-1) widens to -1 on the way in.
Integer ShowCursor(Integer show) {
  // The count is 32 bits; the declaration reads its low 16 bits, signed.
  return static_cast<Integer>(Routines().ShowCursor(show).value_or(0));
}

// An unbound check answers 1, not 0.
Integer VerifyScreenSavePwd(Handle window) {
  return static_cast<Integer>(Routines().VerifyScreenSavePwd(window).value_or(1));
}

// A string_view need not end in a zero, so the text is copied into a std::string to pass a
// terminated pointer.
Long PwdChangePasswordA(std::string_view provider, Handle window, Long reserved1, Long reserved2) {
  const std::string ansi(provider);
  return Routines().PwdChangePasswordA(ansi.c_str(), window, reserved1, reserved2).value_or(0);
}

}  // namespace rt
