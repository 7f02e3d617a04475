// Windows as the stored descriptions make them, and user input as events.
#include "saver/frmSaver.h"
#include "settings/frmConfig.h"

#include "runtime/win32/win32_window_system.h"

#include <stdexcept>

#include "check.h"
#include "runtime/win32/win32_handles.h"
#include "test_forms.h"
#include "test_printing.h"
#include "test_support.h"

using win32::ToHandle;
using win32::ToHwnd;

namespace {

// The handle of the test executable itself; every window system in these checks is built on it.
HINSTANCE Self() { return GetModuleHandleA(nullptr); }

// Reads the raw style bits from Windows, so the checks see what the window system really asked
// for.
DWORD Style(rt::Handle window) { return static_cast<DWORD>(GetWindowLongA(ToHwnd(window), GWL_STYLE)); }
DWORD ExStyle(rt::Handle window) {
  return static_cast<DWORD>(GetWindowLongA(ToHwnd(window), GWL_EXSTYLE));
}

// Returns the width of the colour bitmap, or of the mask for a monochrome icon. A null icon or a
// failing GetIconInfo gives 0. GetIconInfo hands back bitmaps the caller must delete, so both are
// deleted after reading.
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

// Returns the first control with that name, in stored order, and throws rather than handing back
// an empty description.
const rt::ControlDescription& ControlNamed(const rt::FormDescription& form, std::string_view name) {
  for (const rt::ControlDescription& control : form.controls) {
    if (control.name == name) return control;
  }
  throw std::logic_error("no such control");
}

}  // namespace

CHECK_CASE(PictureBoxBorderTakesItsPixelsFromTheBox) {
  struct Border {
    const char* name;
    rt::BorderStyle border;
    rt::Appearance look;
    rt::PixelSize client;
    DWORD style;    // border bits expected in the style
    DWORD exStyle;
  };
  // Every box is given a 514x386 rect. Flat single takes WS_BORDER, 1 pixel per side, leaving
  // 512x384. 3-D takes WS_EX_CLIENTEDGE, 2 pixels per side, leaving 510x382. With no border the
  // client is 514x386. The window rect never changes.
  const Border borders[] = {
      {"flat single", rt::BorderStyle::FixedSingle, rt::Appearance::Flat, {512, 384}, WS_BORDER, 0},
      {"3-D single", rt::BorderStyle::FixedSingle, rt::Appearance::ThreeD, {510, 382}, 0,
       WS_EX_CLIENTEDGE},
      {"none", rt::BorderStyle::None, rt::Appearance::Flat, {514, 386}, 0, 0},
  };
  win32::Win32WindowSystem windows(Self());
  // One form holds every row's box; all of them go when the form is destroyed at the end.
  const rt::Handle form = windows.createForm(testing::kBareForm, {0, 0, 600, 500});
  for (const Border& row : borders) {
    check::Row name(row.name);
    const rt::ControlDescription box = testing::PictureBox(row.border, row.look);
    const rt::Handle window = windows.createControl(form, box, {10, 20, 514, 386});
    CHECK_EQ(windows.windowRect(window), (rt::PixelRect{10, 20, 514, 386}));
    CHECK_EQ(windows.clientSize(window), row.client);
    // Only these three bits are compared, so other styles do not matter, but the box must be a
    // visible child.
    CHECK_EQ(Style(window) & (WS_BORDER | WS_CHILD | WS_VISIBLE), row.style | WS_CHILD | WS_VISIBLE);
    CHECK_EQ(ExStyle(window) & WS_EX_CLIENTEDGE, row.exStyle);
  }
  windows.destroyForm(form);
}

// windowRect answers relative to whatever parent the control has now, even after a reparent done
// straight through Win32.
CHECK_CASE(ControlRectIsInItsCurrentParent) {
  win32::Win32WindowSystem windows(Self());
  const rt::Handle first = windows.createForm(testing::kBareForm, {100, 100, 300, 200});
  const rt::Handle second = windows.createForm(testing::kBareForm, {500, 300, 300, 200});
  const rt::ControlDescription description =
      testing::PictureBox(rt::BorderStyle::FixedSingle, rt::Appearance::Flat);
  const rt::Handle box = windows.createControl(first, description, {30, 40, 150, 122});
  CHECK_EQ(windows.windowRect(box), (rt::PixelRect{30, 40, 150, 122}));

  // Bypasses the window system, so windowRect has to follow the new parent on its own. Windows
  // keeps the client-relative position, hence the same rect.
  SetParent(ToHwnd(box), ToHwnd(second));
  CHECK_EQ(windows.windowRect(box), (rt::PixelRect{30, 40, 150, 122}));
  windows.moveWindow(box, {5, 6, 150, 122});
  CHECK_EQ(windows.windowRect(box), (rt::PixelRect{5, 6, 150, 122}));
  RECT onScreen{};
  GetWindowRect(ToHwnd(box), &onScreen);
  // 505 is the second form's client left, 500, plus 5; 306 is its top, 300, plus 6.
  CHECK_EQ(onScreen.left, 505L);
  CHECK_EQ(onScreen.top, 306L);

  // For a form as well, the rect handed to moveWindow comes back unchanged from windowRect.
  windows.moveWindow(first, {40, 50, 320, 240});
  CHECK_EQ(windows.windowRect(first), (rt::PixelRect{40, 50, 320, 240}));
  windows.destroyForm(first);
  windows.destroyForm(second);
}

CHECK_CASE(FormsTakeTheirStoredLook) {
  struct Look {
    const rt::FormDescription* form;
    DWORD present;  // style bits that must be set
    DWORD absent;   // and those that must not
    DWORD exPresent;
    bool framed;    // the outer rect is larger than the client rect
  };
  // The frame, caption and buttons the saver form must lack.
  const DWORD frameBits = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  const Look looks[] = {
      {&frmConfigDescription, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE, WS_EX_DLGMODALFRAME, true},
      {&frmSaverDescription, WS_POPUP | WS_CLIPCHILDREN, frameBits | WS_VISIBLE, 0, false},
  };
  win32::Win32WindowSystem windows(Self());
  HWND sharedOwner = nullptr;
  for (const Look& row : looks) {
    check::Row name(std::string(row.form->name));
    // createForm takes the client rect, so the client must start at 100,80 on the screen and
    // measure 386x421 whatever frame the form has.
    const rt::PixelRect client{100, 80, 386, 421};
    const rt::Handle form = windows.createForm(*row.form, client);
    HWND window = ToHwnd(form);
    CHECK_EQ(Style(form) & row.present, row.present);
    CHECK_EQ(Style(form) & row.absent, 0UL);
    CHECK_EQ(ExStyle(form) & row.exPresent, row.exPresent);
    CHECK_EQ(windows.clientSize(form), (rt::PixelSize{386, 421}));
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    CHECK_EQ(origin.x, 100L);
    CHECK_EQ(origin.y, 80L);
    const rt::PixelRect outer = windows.windowRect(form);
    // The config dialog has a caption and frame, so its outer rect is wider than its client. The
    // saver has none, so the two are equal.
    CHECK_EQ(outer.width > client.width, row.framed);

    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    CHECK_EQ(std::string(caption), std::string(row.form->caption));

    // No taskbar button: owned by one hidden window, the same for every form.
    HWND owner = GetWindow(window, GW_OWNER);
    CHECK(owner != nullptr);
    CHECK(!IsWindowVisible(owner));
    // The first row has nothing to compare with; from the second row on, the owner must be the
    // same window.
    if (sharedOwner) CHECK(owner == sharedOwner);
    sharedOwner = owner;

    // WM_GETICON gives 0 for an unset icon, and IconWidth turns that into width 0, so a missing
    // icon fails the size check.
    const auto big = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    CHECK_EQ(IconWidth(big), 32);
    CHECK_EQ(IconWidth(small), 16);
  }
}

CHECK_CASE(MaximisedFormCoversTheScreen) {
  win32::Win32WindowSystem windows(Self());
  const rt::Handle form = windows.createForm(frmSaverDescription, {78, 110, 632, 453});
  windows.showForm(form, rt::WindowState::Maximized);
  // Pending messages are handled before the rect and state are read.
  windows.pumpPending();
  const rt::PixelSize screen = windows.screenSize();
  // The saver form is frameless, so when maximized its outer rect equals the screen.
  CHECK_EQ(windows.windowRect(form), (rt::PixelRect{0, 0, screen.width, screen.height}));
  CHECK(IsZoomed(ToHwnd(form)));
  CHECK(IsWindowVisible(ToHwnd(form)));
  windows.destroyForm(form);
  CHECK(!IsWindow(ToHwnd(form)));
}

// Twenty messages give thirteen events: some produce none, and Alt+F4 produces two.
CHECK_CASE(InputArrivesAsEventsOfTheWindowItCameTo) {
  win32::Win32WindowSystem windows(Self());
  testing::RecordingSink sink;
  windows.setEventSink(&sink);
  const rt::Handle form = windows.createForm(testing::kBareForm, {0, 0, 300, 200});
  const rt::Handle box = windows.createControl(
      form, testing::PictureBox(rt::BorderStyle::None, rt::Appearance::Flat), {200, 100, 50, 50});
  HWND f = ToHwnd(form);
  HWND b = ToHwnd(box);

  struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // MAKELPARAM(-5, 7) stores -5 as 0xFFFB in the low word, so the expected x of -5 requires the
  // coordinate to be read as signed.
  const LPARAM at34 = MAKELPARAM(3, 4);
  const Posted input[] = {
      {f, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7)},
      {f, WM_MOUSEMOVE, MK_RBUTTON | MK_MBUTTON | MK_CONTROL, MAKELPARAM(299, 0)},
      {f, WM_LBUTTONDOWN, MK_LBUTTON, at34}, {f, WM_LBUTTONUP, 0, at34},
      {f, WM_RBUTTONUP, 0, at34},  // no press before it
      {f, WM_MBUTTONDOWN, MK_MBUTTON, at34}, {f, WM_MBUTTONUP, 0, at34},
      {f, WM_RBUTTONDOWN, MK_RBUTTON, at34}, {f, WM_RBUTTONUP, 0, MAKELPARAM(400, 4)},  // let go outside
      {f, WM_LBUTTONDOWN, MK_LBUTTON, at34}, {f, WM_LBUTTONUP, 0, MAKELPARAM(210, 110)},  // over the box
      {f, WM_KEYDOWN, 'A', 1}, {f, WM_KEYDOWN, VK_ESCAPE, 1}, {f, WM_KEYDOWN, VK_RETURN, 1},
      {f, WM_SYSKEYDOWN, VK_F4, 1 | (1 << 29)},  // Alt+F4
      {f, WM_CLOSE, 0, 0},
      {f, WM_TIMER, 7, 0},
      {b, WM_MOUSEMOVE, 0, MAKELPARAM(1, 2)},
      {b, WM_LBUTTONDOWN, MK_LBUTTON, at34}, {b, WM_LBUTTONUP, 0, at34},
  };
  using K = rt::EventKind;
  // Fields left unnamed keep their defaults and are still compared. Shift 1 is Shift and 2 is
  // Ctrl. Button 1 is left and 6 is right plus middle. A left press released over the box still
  // clicks the form. A release without a press, the middle button, and a right release outside the
  // form give no event.
  const rt::Event expected[] = {
      {.kind = K::MouseMove, .window = form, .shift = 1, .button = 1, .x = -5, .y = 7},
      {.kind = K::MouseMove, .window = form, .shift = 2, .button = 6, .x = 299, .y = 0},
      {.kind = K::Click, .window = form},
      {.kind = K::Click, .window = form},
      {.kind = K::KeyDown, .window = form, .keyCode = 'A'},
      {.kind = K::KeyDown, .window = form, .keyCode = VK_ESCAPE},
      {.kind = K::KeyDown, .window = form, .keyCode = VK_RETURN},
      {.kind = K::KeyDown, .window = form, .keyCode = VK_F4},
      {.kind = K::CloseRequest, .window = form},  // Alt+F4, through the window menu's Close
      {.kind = K::CloseRequest, .window = form},
      {.kind = K::Timer, .window = form, .timerId = 7},
      {.kind = K::MouseMove, .window = box, .x = 1, .y = 2},
      {.kind = K::Click, .window = box},
  };
  // One at a time: what the system posts on the way (Alt+F4's Close) comes
  // before the next one.
  for (const Posted& message : input) {
    PostMessageA(message.window, message.message, message.wParam, message.lParam);
    windows.pumpPending();
  }

  // Sizes are compared first, and the loop is bounded by both sizes, so a short or long event list
  // reports a mismatch without reading past either array.
  CHECK_EQ(sink.events.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected) && i < sink.events.size(); ++i) {
    check::Row row("event " + std::to_string(i));
    const rt::Event& got = sink.events[i];
    const rt::Event& want = expected[i];
    CHECK_EQ(static_cast<int>(got.kind), static_cast<int>(want.kind));
    CHECK_EQ(got.window, want.window);
    CHECK_EQ(got.keyCode, want.keyCode);
    CHECK_EQ(got.shift, want.shift);
    CHECK_EQ(got.button, want.button);
    CHECK_EQ(got.x, want.x);
    CHECK_EQ(got.y, want.y);
    CHECK_EQ(got.timerId, want.timerId);
  }
  // A close request leaves the decision to the runtime.
  CHECK(IsWindow(f));
  windows.destroyForm(form);
}

// On the config dialog, Enter and Space click the focused button, Tab moves focus by tab index,
// and Escape neither clicks nor asks to close.
CHECK_CASE(ButtonsTakeTheDialogKeysAndEscapeDoesNothing) {
  win32::Win32WindowSystem windows(Self());
  testing::RecordingSink sink;
  windows.setEventSink(&sink);
  const rt::Handle form = windows.createForm(frmConfigDescription, {300, 200, 386, 421});
  // In stored order: Cancel (tab index 2) comes before OK (tab index 1).
  const rt::Handle cancel =
      windows.createControl(form, ControlNamed(frmConfigDescription, "Command2"), {232, 384, 81, 25});
  const rt::Handle ok =
      windows.createControl(form, ControlNamed(frmConfigDescription, "Command1"), {72, 384, 81, 25});
  windows.showForm(form, rt::WindowState::Normal);
  // Focus starts on OK; the pump settles it before the first step reads GetFocus.
  windows.setFocus(ok);
  windows.pumpPending();
  HWND f = ToHwnd(form);

  for (rt::Handle button : {ok, cancel}) {
    const int id = GetDlgCtrlID(ToHwnd(button));
    // Neither button may carry the standard IDOK or IDCANCEL id.
    CHECK(id != IDOK && id != IDCANCEL);
  }
  // Tab order follows the tab indexes, not the order of creation.
  CHECK(GetNextDlgTabItem(f, nullptr, FALSE) == ToHwnd(ok));
  CHECK(GetNextDlgTabItem(f, ToHwnd(ok), FALSE) == ToHwnd(cancel));

  struct Step {
    const char* name;
    UINT key;
    rt::Handle focusAfter;
    size_t okClicks, cancelClicks;  // counted from the start
  };
  // Click counts are running totals. After Tab moves focus to Cancel, Enter brings Cancel to 1
  // while OK stays at 1.
  const Step steps[] = {
      {"Escape", VK_ESCAPE, ok, 0, 0},
      {"Enter on OK", VK_RETURN, ok, 1, 0},
      {"Tab", VK_TAB, cancel, 1, 0},
      {"Enter on Cancel", VK_RETURN, cancel, 1, 1},
      {"Space on Cancel", VK_SPACE, cancel, 1, 2},
      {"Tab back to OK", VK_TAB, ok, 1, 2},
      {"Space on OK", VK_SPACE, ok, 2, 2},
  };
  for (const Step& step : steps) {
    check::Row name(step.name);
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, step.key, 1);
    // The release is posted with the previous-state and transition bits set, as a real key-up has
    // them. A button clicks on Space only when the key is released.
    PostMessageA(focus, WM_KEYUP, step.key, 1 | (3u << 30));
    windows.pumpPending();
    CHECK(GetFocus() == ToHwnd(step.focusAfter));
    CHECK_EQ(sink.count(rt::EventKind::Click, ok), step.okClicks);
    CHECK_EQ(sink.count(rt::EventKind::Click, cancel), step.cancelClicks);
  }
  CHECK_EQ(sink.count(rt::EventKind::CloseRequest, form), size_t{0});
  CHECK(IsWindow(f));
  windows.destroyForm(form);
}

// A handler may destroy the form an event came from, or the dialog holding the clicked button. A
// throwing handler's exception leaves pumpPending, and the messages still queued wait for the next
// pump.
CHECK_CASE(HandlersMayDestroyTheirWindowOrFail) {
  win32::Win32WindowSystem windows(Self());
  testing::RecordingSink sink;
  windows.setEventSink(&sink);
  const rt::Handle doomed = windows.createForm(testing::kBareForm, {0, 0, 100, 100});
  const rt::Handle other = windows.createForm(testing::kBareForm, {200, 0, 100, 100});
  const rt::Handle dialog = windows.createForm(frmConfigDescription, {0, 200, 386, 421});
  const rt::Handle button =
      windows.createControl(dialog, ControlNamed(frmConfigDescription, "Command1"), {72, 384, 81, 25});
  // A click on doomed destroys doomed. A click on the button destroys its whole dialog. Any
  // KeyDown throws.
  sink.onEvent = [&](const rt::Event& event) {
    if (event.kind == rt::EventKind::Click && event.window == doomed) windows.destroyForm(doomed);
    if (event.kind == rt::EventKind::Click && event.window == button) windows.destroyForm(dialog);
    if (event.kind == rt::EventKind::KeyDown) throw std::runtime_error("failed in a handler");
  };

  {
    check::Row step("destroyed by its own click");
    PostMessageA(ToHwnd(doomed), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    PostMessageA(ToHwnd(doomed), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    // Posted behind the click: its arrival shows the pump carried on after the window was
    // destroyed during dispatch.
    PostMessageA(ToHwnd(other), WM_MOUSEMOVE, 0, MAKELPARAM(9, 9));
    windows.pumpPending();
    CHECK(!IsWindow(ToHwnd(doomed)));
    CHECK_EQ(sink.count(rt::EventKind::MouseMove, other), size_t{1});
  }
  {
    check::Row step("destroyed by its button's click");
    // BM_CLICK makes the button click itself. That produces the Click whose handler destroys the
    // dialog the button sits in.
    PostMessageA(ToHwnd(button), BM_CLICK, 0, 0);
    PostMessageA(ToHwnd(other), WM_MOUSEMOVE, 0, MAKELPARAM(9, 9));
    windows.pumpPending();
    CHECK(!IsWindow(ToHwnd(dialog)));
    CHECK_EQ(sink.count(rt::EventKind::Click, button), size_t{1});
    // Counts are cumulative: one move from the first step plus this one.
    CHECK_EQ(sink.count(rt::EventKind::MouseMove, other), size_t{2});
  }
  {
    check::Row step("a handler's failure comes out of the pump");
    // The KeyDown handler throws with the mouse move still queued behind it.
    PostMessageA(ToHwnd(other), WM_KEYDOWN, 'K', 1);
    PostMessageA(ToHwnd(other), WM_MOUSEMOVE, 0, MAKELPARAM(8, 8));
    std::string failure;
    try {
      windows.pumpPending();
    } catch (const std::runtime_error& e) {
      failure = e.what();
    }
    CHECK_EQ(failure, std::string("failed in a handler"));
    windows.pumpPending();  // what was still queued is handled by the next pump
    // The third move is the one left in the queue when the exception left the pump.
    CHECK_EQ(sink.count(rt::EventKind::MouseMove, other), size_t{3});
  }
  windows.destroyForm(other);
}

CHECK_CASE(TimersReportTheirIdOnTheirForm) {
  win32::Win32WindowSystem windows(Self());
  testing::RecordingSink sink;
  windows.setEventSink(&sink);
  const rt::Handle form = windows.createForm(testing::kBareForm, {0, 0, 100, 100});
  // Timer id 3 with an interval of 1 ms, the only timer started here.
  windows.startTimer(form, 3, 1);
  CHECK(testing::PumpUntil(windows, [&] { return sink.count(rt::EventKind::Timer, form) > 0; }));
  // Checks every recorded event, whatever its kind, so the sink may hold nothing but timers with
  // id 3.
  for (const rt::Event& event : sink.events) CHECK_EQ(event.timerId, 3);
  windows.destroyForm(form);
}

CHECK_CASE(ASecondCopyFindsTheFirst) {
  win32::Win32WindowSystem first(Self());
  win32::Win32WindowSystem second(Self());
  // Both window systems are alive in one process; the second must report that the first exists.
  CHECK(second.previousInstance());
}
