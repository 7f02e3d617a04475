// The system routines the program declares, each by library and routine
// name. A SystemRoutines implementation binds them at their first call
// (win32/) or answers from a script (the test double); the functions below
// are what the forms call, with the program's rule for each routine whose
// library or routine cannot be bound.
#pragma once

#include <optional>
#include <string_view>

#include "types.h"

namespace rt {

struct RoutineDeclaration {
  std::string_view library;
  std::string_view routine;
};

namespace declared {
inline constexpr RoutineDeclaration SystemParametersInfoA{"user32.dll", "SystemParametersInfoA"};
inline constexpr RoutineDeclaration ShowCursor{"user32.dll", "ShowCursor"};
inline constexpr RoutineDeclaration SetWindowPos{"user32.dll", "SetWindowPos"};
inline constexpr RoutineDeclaration SetParent{"user32.dll", "SetParent"};
inline constexpr RoutineDeclaration IsWindowVisible{"user32.dll", "IsWindowVisible"};
inline constexpr RoutineDeclaration GetForegroundWindow{"user32.dll", "GetForegroundWindow"};
inline constexpr RoutineDeclaration GetDesktopWindow{"user32.dll", "GetDesktopWindow"};
inline constexpr RoutineDeclaration GetShellWindow{"user32.dll", "GetShellWindow"};
inline constexpr RoutineDeclaration VerifyScreenSavePwd{"password.cpl", "VerifyScreenSavePwd"};
inline constexpr RoutineDeclaration PwdChangePasswordA{"mpr.dll", "PwdChangePasswordA"};
}  // namespace declared

// Every argument is passed as the 32-bit value the program declares; each
// call answers std::nullopt when its library or routine cannot be bound.
class SystemRoutines {
 public:
  virtual ~SystemRoutines() = default;
  virtual std::optional<Long> SystemParametersInfoA(Long action, Long param, Long pvParam,
                                                    Long winIni) = 0;
  virtual std::optional<Long> ShowCursor(Long show) = 0;
  virtual std::optional<Long> SetWindowPos(Handle window, Handle insertAfter, Long x, Long y,
                                           Long cx, Long cy, Long flags) = 0;
  virtual std::optional<Long> SetParent(Handle child, Handle newParent) = 0;
  virtual std::optional<Long> IsWindowVisible(Handle window) = 0;
  virtual std::optional<Long> GetForegroundWindow() = 0;
  virtual std::optional<Long> GetDesktopWindow() = 0;
  virtual std::optional<Long> GetShellWindow() = 0;  // 0 where no shell runs
  virtual std::optional<Long> VerifyScreenSavePwd(Handle window) = 0;
  // provider: zero-terminated 8-bit ANSI text.
  virtual std::optional<Long> PwdChangePasswordA(const char* provider, Handle window, Long reserved1,
                                                 Long reserved2) = 0;
};

constexpr Long kSpiSetScreenSaverRunning = 97;
constexpr Handle kHwndTopmost = -1;
constexpr Long kSwpNoSize = 1;
constexpr Long kSwpNoMove = 2;

// user32 is part of every Windows: a routine of it that cannot be bound
// leaves nothing sensible to do, so these answer 0 then.
Long SystemParametersInfoA(Long action, Long param, Long pvParam, Long winIni);
Long SetWindowPos(Handle window, Handle insertAfter, Long x, Long y, Long cx, Long cy, Long flags);
Long SetParent(Handle child, Handle newParent);
Long IsWindowVisible(Handle window);
Long GetForegroundWindow();
Long GetDesktopWindow();
Long GetShellWindow();

// Declared with a 16-bit result: the low 16 bits of the count, read signed.
Integer ShowCursor(Integer show);

// Declared with a 16-bit result. Where password.cpl or its routine does not
// exist (every Windows of the NT family), the system guards the session
// itself when the saver ends: the check then answers 1, as savers do there.
Integer VerifyScreenSavePwd(Handle window);

// A missing mpr or routine means no password change: the answer is 0.
Long PwdChangePasswordA(std::string_view provider, Handle window, Long reserved1, Long reserved2);

}  // namespace rt
