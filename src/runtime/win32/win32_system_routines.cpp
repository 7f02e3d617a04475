/*
 * Each method asks its LateBound member for the routine, resolved through the shared
 * SystemLibraries, and returns no value when none is bound. Otherwise it converts the program's
 * 32-bit arguments to the Win32 types and the result back to rt::Long. Window handles go in
 * through ToHwnd and come back through ToHandle. A 32-bit value standing for a pointer is widened
 * by sign extension, as a 32-bit program would pass it.
 */
#include "runtime/win32/win32_system_routines.h"

#include "runtime/win32/win32_handles.h"

namespace win32 {

namespace {

rt::Long FromHandle(HWND window) { return ToHandle(window); }

// The window a routine without arguments names, if it could be bound.
std::optional<rt::Long> WindowOf(HWND(WINAPI* routine)()) {
  // An unbound routine gives no value, which callers can tell apart from a null window returned by
  // a bound one.
  if (!routine) return std::nullopt;
  return FromHandle(routine());
}

// A DWORD result read as the declared 32-bit signed value.
rt::Long FromDword(DWORD value) { return static_cast<rt::Long>(value); }

}  // namespace

std::optional<rt::Long> Win32SystemRoutines::SystemParametersInfoA(rt::Long action, rt::Long param,
                                                                   rt::Long pvParam,
                                                                   rt::Long winIni) {
  auto routine = systemParametersInfo_.get(libraries_);
  if (!routine) return std::nullopt;
  // The 32-bit value as it stands: True (-1) arrives as 0xFFFFFFFF. The
  // pointer widens by sign extension, as a 32-bit program's would.
  return routine(static_cast<UINT>(action), static_cast<UINT>(param),
                 reinterpret_cast<PVOID>(static_cast<intptr_t>(pvParam)),
                 static_cast<UINT>(winIni));
}

std::optional<rt::Long> Win32SystemRoutines::ShowCursor(rt::Long show) {
  auto routine = showCursor_.get(libraries_);
  if (!routine) return std::nullopt;
  // Any non-zero value shows, True (-1) included.
  return routine(static_cast<BOOL>(show));
}

std::optional<rt::Long> Win32SystemRoutines::SetWindowPos(rt::Handle window, rt::Handle insertAfter,
                                                          rt::Long x, rt::Long y, rt::Long cx,
                                                          rt::Long cy, rt::Long flags) {
  auto routine = setWindowPos_.get(libraries_);
  if (!routine) return std::nullopt;
  // insertAfter -1 must stay HWND_TOPMOST: ToHwnd extends the sign.
  return routine(ToHwnd(window), ToHwnd(insertAfter), x, y, cx, cy, static_cast<UINT>(flags));
}

std::optional<rt::Long> Win32SystemRoutines::SetParent(rt::Handle child, rt::Handle newParent) {
  auto routine = setParent_.get(libraries_);
  if (!routine) return std::nullopt;
  // The result is the previous parent, converted back to a program handle.
  return FromHandle(routine(ToHwnd(child), ToHwnd(newParent)));
}

std::optional<rt::Long> Win32SystemRoutines::IsWindowVisible(rt::Handle window) {
  auto routine = isWindowVisible_.get(libraries_);
  if (!routine) return std::nullopt;
  // The BOOL passes through unchanged, so a visible window reads as the routine's non-zero result,
  // not necessarily as True (-1).
  return routine(ToHwnd(window));
}

std::optional<rt::Long> Win32SystemRoutines::GetForegroundWindow() {
  // All three parameterless window queries share WindowOf for both the binding check and the
  // conversion of the result.
  return WindowOf(getForegroundWindow_.get(libraries_));
}

std::optional<rt::Long> Win32SystemRoutines::GetDesktopWindow() {
  return WindowOf(getDesktopWindow_.get(libraries_));
}

std::optional<rt::Long> Win32SystemRoutines::GetShellWindow() {
  return WindowOf(getShellWindow_.get(libraries_));
}

std::optional<rt::Long> Win32SystemRoutines::VerifyScreenSavePwd(rt::Handle window) {
  auto routine = verifyScreenSavePwd_.get(libraries_);
  if (!routine) return std::nullopt;
  return routine(ToHwnd(window));
}

std::optional<rt::Long> Win32SystemRoutines::PwdChangePasswordA(const char* provider,
                                                                rt::Handle window,
                                                                rt::Long reserved1,
                                                                rt::Long reserved2) {
  auto routine = pwdChangePassword_.get(libraries_);
  if (!routine) return std::nullopt;
  // reserved1 goes as a DWORD, and reserved2 is widened to a pointer by sign extension. The DWORD
  // result is read as signed, so 0xFFFFFFFF comes back as -1.
  return FromDword(routine(provider, ToHwnd(window), static_cast<DWORD>(reserved1),
                           reinterpret_cast<LPVOID>(static_cast<intptr_t>(reserved2))));
}

}  // namespace win32
