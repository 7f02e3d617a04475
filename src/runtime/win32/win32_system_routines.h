// The system routines the program declares, bound on Win32 by library and
// routine name at their first call.
#pragma once

#include "runtime/system.h"
#include "runtime/win32/system_libraries.h"

namespace win32 {

// Implements rt::SystemRoutines for Win32 with one LateBound function pointer per declared
// routine, typed with that routine's Win32 signature and named by its rt::declared entry. The
// pointers are resolved against a single SystemLibraries member. The methods take and return the
// program's 32-bit values and convert them at each call.
class Win32SystemRoutines final : public rt::SystemRoutines {
 public:
  std::optional<rt::Long> SystemParametersInfoA(rt::Long action, rt::Long param, rt::Long pvParam,
                                                rt::Long winIni) override;
  std::optional<rt::Long> ShowCursor(rt::Long show) override;
  std::optional<rt::Long> SetWindowPos(rt::Handle window, rt::Handle insertAfter, rt::Long x,
                                       rt::Long y, rt::Long cx, rt::Long cy,
                                       rt::Long flags) override;
  std::optional<rt::Long> SetParent(rt::Handle child, rt::Handle newParent) override;
  std::optional<rt::Long> IsWindowVisible(rt::Handle window) override;
  std::optional<rt::Long> GetForegroundWindow() override;
  std::optional<rt::Long> GetDesktopWindow() override;
  std::optional<rt::Long> GetShellWindow() override;
  std::optional<rt::Long> VerifyScreenSavePwd(rt::Handle window) override;
  std::optional<rt::Long> PwdChangePasswordA(const char* provider, rt::Handle window,
                                             rt::Long reserved1, rt::Long reserved2) override;

 private:
  // Every LateBound member below binds through this one object when its routine is first called.
  SystemLibraries libraries_;
  LateBound<BOOL(WINAPI*)(UINT, UINT, PVOID, UINT)> systemParametersInfo_{
      rt::declared::SystemParametersInfoA};
  // ShowCursor returns the new display counter as an int, which reaches the program unchanged.
  LateBound<int(WINAPI*)(BOOL)> showCursor_{rt::declared::ShowCursor};
  LateBound<BOOL(WINAPI*)(HWND, HWND, int, int, int, int, UINT)> setWindowPos_{
      rt::declared::SetWindowPos};
  LateBound<HWND(WINAPI*)(HWND, HWND)> setParent_{rt::declared::SetParent};
  LateBound<BOOL(WINAPI*)(HWND)> isWindowVisible_{rt::declared::IsWindowVisible};
  LateBound<HWND(WINAPI*)()> getForegroundWindow_{rt::declared::GetForegroundWindow};
  LateBound<HWND(WINAPI*)()> getDesktopWindow_{rt::declared::GetDesktopWindow};
  LateBound<HWND(WINAPI*)()> getShellWindow_{rt::declared::GetShellWindow};
  LateBound<BOOL(WINAPI*)(HWND)> verifyScreenSavePwd_{rt::declared::VerifyScreenSavePwd};
  // This is the one routine with a DWORD result, which FromDword reinterprets as signed.
  LateBound<DWORD(WINAPI*)(LPCSTR, HWND, DWORD, LPVOID)> pwdChangePassword_{
      rt::declared::PwdChangePasswordA};
};

}  // namespace win32
