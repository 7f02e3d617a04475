// The system routines: bound by name at the first call, from the system
// directory only, with the declared values passed as the system takes them.
#include "runtime/system.h"

#include "runtime/win32/win32_system_routines.h"
#include "runtime/win32/win32_window_system.h"

#include "check.h"
#include "runtime/win32/win32_handles.h"
#include "test_forms.h"
#include "test_support.h"

using win32::ToHandle;
using win32::ToHwnd;

namespace {

// The same value the decoy password.cpl's VerifyScreenSavePwd returns, so receiving it means the
// decoy was loaded.
constexpr rt::Long kDecoyAnswer = 4242;
// The runtime's own constants: windows.h has macros of their names.
constexpr rt::Handle kTopmost = -1;
constexpr rt::Long kKeepPlaceAndSize = 3;
// Returned by the child instead of an answer when the routine could not be bound, so the parent
// can tell that case apart from any answer.
constexpr DWORD kNotBound = 0x7001;

std::string ProgramDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string directory(path, length);
  // Everything before the last backslash; a path without one comes back whole, since find_last_of
  // then gives npos.
  return directory.substr(0, directory.find_last_of('\\'));
}

std::string SystemDirectory() {
  char path[MAX_PATH];
  const UINT length = GetSystemDirectoryA(path, MAX_PATH);
  return std::string(path, length);
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

namespace testing {
// A fresh process's first look at the password check.
DWORD VerifyPasswordInChild() {
  win32::Win32SystemRoutines routines;
  const std::optional<rt::Long> answer = routines.VerifyScreenSavePwd(0);
  // The answer becomes the child's exit code.
  return answer ? static_cast<DWORD>(*answer) : kNotBound;
}
}  // namespace testing

CHECK_CASE(PasswordCplIsTakenFromTheSystemDirectoryOnly) {
  const std::string decoy = ProgramDirectory() + "\\password.cpl";
  const std::string systemCopy = SystemDirectory() + "\\password.cpl";
  CHECK(FileExists(decoy));
  // With the working folder set to the program's folder, the decoy lies in both places a wider
  // library search would look.
  SetCurrentDirectoryA(ProgramDirectory().c_str());

  win32::Win32SystemRoutines routines;
  const std::optional<rt::Long> first = routines.VerifyScreenSavePwd(0);
  // If the system directory already has a password.cpl, only that copy may answer, and the rest of
  // the case is skipped.
  if (FileExists(systemCopy)) {
    // A prefix with its own stand-in installed: that one answers.
    check::Row row("password.cpl in the system directory");
    CHECK(first.has_value());
    CHECK(first != kDecoyAnswer);
    return;
  }
  check::Row row("no password.cpl in the system directory");
  // With no system copy the routine stays unbound, and no password.cpl may be loaded from any
  // folder, the decoy included.
  CHECK(!first.has_value());
  CHECK(GetModuleHandleA("password.cpl") == nullptr);

  // TRUE makes the copy fail rather than overwrite a file already there.
  CHECK(CopyFileA(decoy.c_str(), systemCopy.c_str(), TRUE));
  // Bound once: a failure is remembered for the life of the process...
  CHECK(!routines.VerifyScreenSavePwd(0).has_value());
  // ...and a fresh process finds the copy in the system directory.
  CHECK_EQ(testing::RunChildProcess("verify-password"), static_cast<DWORD>(kDecoyAnswer));
  // The copy is removed so the system directory is as it was before the case.
  CHECK(DeleteFileA(systemCopy.c_str()));
}

CHECK_CASE(UserRoutinesTakeTheDeclaredValues) {
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  win32::Win32SystemRoutines routines;
  const rt::Handle form = windows.createForm(testing::kBareForm, {0, 0, 200, 100});
  const rt::Handle other = windows.createForm(testing::kBareForm, {300, 0, 200, 100});
  const rt::Handle box = windows.createControl(
      form, testing::PictureBox(rt::BorderStyle::None, rt::Appearance::Flat), {0, 0, 20, 20});
  // Reads the extended style, so the check sees what the system applied rather than what the
  // runtime asked for.
  auto topmost = [&] { return (GetWindowLongA(ToHwnd(form), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };

  {
    check::Row step("SetWindowPos: -1 is HWND_TOPMOST, -2 HWND_NOTOPMOST");
    // A window handle of -1 must reach the system as HWND_TOPMOST, which shows as the topmost
    // extended style on the form.
    CHECK_EQ(routines.SetWindowPos(form, kTopmost, 0, 0, 0, 0, kKeepPlaceAndSize),
             std::optional<rt::Long>(1));
    CHECK(topmost());
    CHECK_EQ(routines.SetWindowPos(form, -2, 0, 0, 0, 0, kKeepPlaceAndSize),
             std::optional<rt::Long>(1));
    CHECK(!topmost());
  }
  {
    check::Row step("ShowCursor: any non-zero value shows");
    const std::optional<rt::Long> hidden = routines.ShowCursor(0);
    // ShowCursor answers the new display count; 0 lowers it by one and -1, being non-zero, raises
    // it by one, so -1 is followed by 0.
    CHECK_EQ(routines.ShowCursor(-1), hidden.value_or(0) + 1);
  }
  {
    check::Row step("IsWindowVisible");
    // The bare form is hidden until it is shown, so the first answer is 0 and the second 1.
    CHECK_EQ(routines.IsWindowVisible(form), std::optional<rt::Long>(0));
    windows.showForm(form, rt::WindowState::Normal);
    CHECK_EQ(routines.IsWindowVisible(form), std::optional<rt::Long>(1));
  }
  {
    check::Row step("SetParent answers the previous parent");
    // The box was made in form, so form is the parent SetParent must answer.
    CHECK_EQ(routines.SetParent(box, other), std::optional<rt::Long>(form));
    CHECK(GetParent(ToHwnd(box)) == ToHwnd(other));
  }
  {
    check::Row step("GetForegroundWindow");
    CHECK_EQ(routines.GetForegroundWindow(), std::optional<rt::Long>(ToHandle(GetForegroundWindow())));
  }
  {
    check::Row step("PwdChangePasswordA binds from mpr");
    // Only that the routine binds and answers is checked, not what it answers.
    CHECK(routines.PwdChangePasswordA("SCRSAVE", 0, 0, 0).has_value());
  }
  windows.destroyForm(form);
  windows.destroyForm(other);
}
