// No GDI object may leak, however often pictures change, load or go, and
// however often a form is built and destroyed.
#include "settings/frmConfig.h"

#include "runtime/win32/win32_window_system.h"

#include "check.h"
#include "resource_ids.h"
#include "runtime/win32/win32_handles.h"
#include "test_forms.h"
#include "test_support.h"

using win32::ToHwnd;

namespace {

// The settings form with all its controls, shown and painted once.
rt::Handle BuildSettingsForm(win32::Win32WindowSystem& windows) {
  // The form is placed in pixels, while each control's stored position and size are divided by 15
  // and truncated, so a stored left of 1200 lands at 80.
  const rt::Handle form = windows.createForm(frmConfigDescription, {200, 100, 386, 421});
  rt::Handle frame = 0;
  // Controls that name a container go into the most recently made frame, so a frame must come
  // earlier in the list than the controls it holds.
  for (const rt::ControlDescription& control : frmConfigDescription.controls) {
    const rt::PixelRect rect{control.left / 15, control.top / 15, control.width / 15,
                             control.height / 15};
    const rt::Handle made =
        windows.createControl(control.container.empty() ? form : frame, control, rect);
    if (control.kind == rt::ControlKind::Frame) frame = made;
  }
  windows.showForm(form, rt::WindowState::Normal);
  UpdateWindow(ToHwnd(form));
  // A full redraw of every child makes each control paint once, so whatever painting creates
  // exists before the form is destroyed.
  RedrawWindow(ToHwnd(form), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  windows.pumpPending();
  return form;
}

}  // namespace

CHECK_CASE(SetPictureAThousandTimesLeavesGdiObjectsAsTheyWere) {
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  const rt::Handle form = windows.createForm(testing::kBareForm, {0, 0, 600, 450});
  const rt::Handle box = windows.createControl(
      form, testing::PictureBox(rt::BorderStyle::FixedSingle, rt::Appearance::Flat),
      {40, 30, 514, 386});
  const rt::Picture pictures[] = {windows.loadPicture(IDB_SAVER_PICTURE0),
                                  windows.loadPicture(IDB_SAVER_PICTURE1)};
  windows.showForm(form, rt::WindowState::Normal);
  testing::Canvas canvas(512, 384);
  // The first picture is set and painted before the count is taken, so objects made once for the
  // first paint are not counted as a leak.
  windows.setPicture(box, pictures[0]);
  UpdateWindow(ToHwnd(box));
  windows.pumpPending();

  // The canvas and both pictures already exist here, so they belong to the baseline.
  const DWORD before = testing::GdiObjects();
  for (int i = 0; i < 1000; ++i) {
    // Alternating with i % 2 makes each set replace the other picture, which the box must then
    // release.
    windows.setPicture(box, pictures[i % 2]);
    UpdateWindow(ToHwnd(box));  // painted on the screen
    // Printing into the canvas drives the paint code a second way, besides painting on the screen.
    SendMessageA(ToHwnd(box), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  }
  windows.pumpPending();
  CHECK_EQ(testing::GdiObjects(), before);
  windows.destroyForm(form);
}

CHECK_CASE(PicturesFreeTheirBitmapWhenTheLastHolderLetsGo) {
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  {
    check::Row step("loaded and dropped 200 times");
    const DWORD before = testing::GdiObjects();
    // Each loaded picture is a temporary dropped at the end of the statement, so after 200 loads
    // the count matches only if every drop freed its bitmap.
    for (int i = 0; i < 200; ++i) CHECK(windows.loadPicture(IDB_SAVER_BACKGROUND));
    CHECK_EQ(testing::GdiObjects(), before);
  }
  {
    check::Row step("shared by two holders");
    rt::Picture first = windows.loadPicture(IDB_SAVER_PICTURE2);
    rt::Picture second = first;
    CHECK_EQ(second.Handle(), first.Handle());
    // The raw handle is kept so GDI can be asked about the bitmap after its holders are gone;
    // GetObjectType answers 0 once it is deleted.
    HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(first.Handle()));
    first = rt::Picture();
    CHECK_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    second = rt::Picture();
    CHECK_EQ(GetObjectType(bitmap), 0UL);
  }
  {
    check::Row step("held by a window until it is destroyed");
    const rt::Handle form = windows.createForm(testing::kBareForm, {0, 0, 100, 100});
    const rt::Handle box = windows.createControl(
        form, testing::PictureBox(rt::BorderStyle::None, rt::Appearance::Flat), {0, 0, 50, 50});
    rt::Picture picture = windows.loadPicture(IDB_SAVER_PICTURE3);
    HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(picture.Handle()));
    windows.setPicture(box, picture);
    // After the local holder is dropped only the box holds the bitmap, so it must live until the
    // form is destroyed.
    picture = rt::Picture();
    CHECK_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    windows.destroyForm(form);
    CHECK_EQ(GetObjectType(bitmap), 0UL);
  }
}

CHECK_CASE(SettingsFormBuiltAndDestroyedLeavesNoGdiObjects) {
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  // The first build makes the fonts, which are kept for the next ones.
  windows.destroyForm(BuildSettingsForm(windows));
  // Pumping lets messages queued by the destruction run before the baseline is taken.
  windows.pumpPending();
  const DWORD before = testing::GdiObjects();
  // Twenty more builds multiply any leak per build, so a count that is unchanged shows each build
  // freed what it made.
  for (int i = 0; i < 20; ++i) {
    windows.destroyForm(BuildSettingsForm(windows));
    windows.pumpPending();
  }
  CHECK_EQ(testing::GdiObjects(), before);
}
