/*
 * Turns the runtime's form and control descriptions into Win32 windows and feeds their messages
 * back to it. Forms, picture boxes and frames get a WindowRecord kept in records_ under their
 * handle; buttons are stock windows without one, and labels are only entries in their container's
 * record. Messages from pumpPending reach the window procedures, which hand input to send() as
 * events and park exceptions with holdFailure. Every public call that can run a window procedure
 * ends in rethrowFailure, so the first failure surfaces in the runtime's call. Owned forms share
 * one hidden owner window that is made lazily.
 */
#include "runtime/win32/win32_window_system.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/win32/command_line.h"
#include "runtime/win32/win32_handles.h"
#include "runtime/win32/win32_picture.h"
#include "runtime/win32/win32_styles.h"
#include "runtime/win32/win32_window_classes.h"

namespace win32 {

namespace {

// One name per session: a copy started in another user's session is no
// previous instance of this one.
constexpr char kInstanceMutexName[] = "Local\\ZTK Corvane Lumra Saver";

// What a control takes for a colour its description leaves unset.
constexpr rt::Colour kButtonFace = 0x8000000Fu;
constexpr rt::Colour kButtonText = 0x80000012u;

// Maps the runtime's "unset" colour to the control's fallback; any other value, including black,
// passes through unchanged.
rt::Colour OrDefault(rt::Colour colour, rt::Colour fallback) {
  return colour == rt::kDefaultColour ? fallback : colour;
}

// Asks the screen DC for its dots per inch and falls back to 96 when no DC is available or the
// answer is not positive, so twipsPerPixelX/Y never divide by zero; at 120 dpi they give 1440 /
// 120 = 12.
int ScreenResolution(int index) {
  HDC screen = GetDC(nullptr);
  const int dotsPerInch = screen ? GetDeviceCaps(screen, index) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dotsPerInch > 0 ? dotsPerInch : 96;
}

// Wraps the thread's last Win32 error code so callers see which creation call failed and why.
[[noreturn]] void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

// Converts Win32's edge-based RECT to the runtime's origin-and-size form; {10,20,110,70} becomes
// left 10, top 20, width 100, height 50.
rt::PixelRect ToPixelRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

// logPixelsY_ must be initialised before fonts_, which takes it; members are initialised in
// declaration order, and the header declares them in that order.
Win32WindowSystem::Win32WindowSystem(HINSTANCE instance)
    : instance_(instance),
      logPixelsX_(ScreenResolution(LOGPIXELSX)),
      logPixelsY_(ScreenResolution(LOGPIXELSY)),
      fonts_(logPixelsY_) {
  RegisterWindowClasses(instance_);
  // Made at start and held until the process ends: a copy started later
  // finds it.
  instanceMutex_ = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
  // CreateMutexA still returns a handle when the mutex already exists and reports that only
  // through the last error, so the error must be read right after the call; a failed creation
  // counts as no previous instance.
  previousInstance_ = instanceMutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

// The sink is dropped first so that messages raised during teardown reach no runtime code. Form
// handles are copied out before destroying because destroying a window erases its record, which
// would invalidate a loop over records_. Children go with their forms, and the owner window goes
// after them.
Win32WindowSystem::~Win32WindowSystem() {
  sink_ = nullptr;
  std::vector<HWND> forms;
  for (const auto& [window, record] : records_) {
    if (record->kind == WindowKind::Form) forms.push_back(window);
  }
  for (HWND form : forms) DestroyWindow(form);
  if (owner_) DestroyWindow(owner_);
  if (instanceMutex_) CloseHandle(instanceMutex_);
}

std::string Win32WindowSystem::commandLine() { return CommandTail(GetCommandLineA()); }

void Win32WindowSystem::endProgram() {
  // At once: the windows go with the process, and destroying them first only
  // costs time.
  ExitProcess(0);
}

rt::PixelSize Win32WindowSystem::screenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A held failure is rethrown after each dispatched message, so the loop stops at the first failing
// message and leaves later messages queued for the next pump.
void Win32WindowSystem::pumpPending() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    HWND dialog = dialogFor(message.hwnd);
    if (dialog == nullptr || !IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    rethrowFailure();
  }
}

// A negative timeout, such as kWaitForever, waits without limit; zero only polls. Nothing is
// dispatched here.
void Win32WindowSystem::waitForEvents(int32_t timeoutMs) {
  const DWORD timeout = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  // MWMO_INPUTAVAILABLE: input that a peek has already seen still wakes us.
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

// client is where the form's client area should sit on screen; AdjustWindowRectEx grows it by the
// frame and caption of these styles, so the outer window lands around it.
rt::Handle Win32WindowSystem::createForm(const rt::FormDescription& form, rt::PixelRect client) {
  const WindowStyles styles = FormStyles(form);
  RECT outer{client.left, client.top, client.left + client.width, client.top + client.height};
  AdjustWindowRectEx(&outer, styles.style, FALSE, styles.exStyle);

  // The record is passed as the creation parameter because its map key, the handle, exists only
  // after CreateWindowExA returns; if creation throws, the unique_ptr frees it.
  auto record = std::make_unique<WindowRecord>(*this, WindowKind::Form);
  record->backColor = form.backColor;
  if (form.picture != 0) record->picture = loadPicture(form.picture);

  // An owned window gets no taskbar button.
  HWND owner = form.showInTaskbar ? nullptr : ownerWindow();
  const std::string caption(form.caption);
  HWND window = CreateWindowExA(styles.exStyle, kFormClass, caption.c_str(), styles.style,
                                outer.left, outer.top, outer.right - outer.left,
                                outer.bottom - outer.top, owner, nullptr, instance_, record.get());
  if (window == nullptr) ThrowLastError("CreateWindowEx (form)");
  WindowRecord& created = *records_.emplace(window, std::move(record)).first->second;
  setIcons(created, form.icon);
  rethrowFailure();
  return ToHandle(window);
}

// Labels and timers make no window and give handle 0, as the contract asks: a label is painted by
// its container, and a timer runs only once startTimer is called on the form.
rt::Handle Win32WindowSystem::createControl(rt::Handle parentHandle,
                                            const rt::ControlDescription& control,
                                            rt::PixelRect rect) {
  HWND parent = ToHwnd(parentHandle);
  HWND window = nullptr;
  switch (control.kind) {
    case rt::ControlKind::Label:
      addLabel(parent, control, rect);
      break;
    case rt::ControlKind::Timer:
      break;
    case rt::ControlKind::PictureBox: {
      auto record = std::make_unique<WindowRecord>(*this, WindowKind::PictureBox);
      record->backColor = OrDefault(control.backColor, kButtonFace);
      record->foreColor = OrDefault(control.foreColor, kButtonText);
      const WindowStyles styles = PictureBoxStyles(control);
      window = createChild(kPictureBoxClass, "", styles.style, styles.exStyle, parent, rect,
                           std::move(record));
      break;
    }
    case rt::ControlKind::Frame: {
      auto record = std::make_unique<WindowRecord>(*this, WindowKind::Frame);
      record->backColor = OrDefault(control.backColor, kButtonFace);
      record->foreColor = OrDefault(control.foreColor, kButtonText);
      record->caption = std::string(control.caption);
      record->font = fonts_.font(control.font);
      const WindowStyles styles = FrameStyles(control);
      // The caption is copied into a local so that its c_str() does not depend on record still
      // being valid; argument evaluation order is unspecified and the move into the parameter may
      // come first.
      const std::string caption = record->caption;
      window = createChild(kFrameClass, caption.c_str(), styles.style, styles.exStyle, parent, rect,
                           std::move(record));
      break;
    }
    case rt::ControlKind::CommandButton:
      window = addButton(parent, control, rect);
      break;
  }
  rethrowFailure();
  return ToHandle(window);
}

// Each child gets the next control ID from nextControlId_: the first control gets 100, the next
// 101, and so on. A failed creation throws before the record is stored, and the unique_ptr frees
// it.
HWND Win32WindowSystem::createChild(const char* windowClass, const char* text, DWORD style,
                                    DWORD exStyle, HWND parent, rt::PixelRect rect,
                                    std::unique_ptr<WindowRecord> record) {
  HWND window = CreateWindowExA(exStyle, windowClass, text, style, rect.left, rect.top,
                                rect.width, rect.height, parent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(nextControlId_++)),
                                instance_, record.get());
  if (window == nullptr) ThrowLastError("CreateWindowEx (control)");
  records_.emplace(window, std::move(record));
  return window;
}

// A label without a record for its container, or one described as invisible, is not stored at all.
// Only the label's own box is invalidated, without erasing, and the container paints it from the
// stored entry.
void Win32WindowSystem::addLabel(HWND container, const rt::ControlDescription& label,
                                 rt::PixelRect rect) {
  WindowRecord* record = recordOf(container);
  if (record == nullptr || !label.visible) return;
  const RECT box{rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
  record->labels.push_back({box, WithLineBreaks(label.caption), fonts_.font(label.font),
                            OrDefault(label.foreColor, kButtonText),
                            OrDefault(label.backColor, kButtonFace), label.transparent,
                            label.alignment});
  InvalidateRect(container, &box, FALSE);
}

// Buttons use the stock BUTTON class and get no WindowRecord; their font is set without a redraw
// since the window is not shown yet.
HWND Win32WindowSystem::addButton(HWND parent, const rt::ControlDescription& button,
                                  rt::PixelRect rect) {
  const WindowStyles styles = ButtonStyles(button);
  const std::string caption(button.caption);
  HWND window = CreateWindowExA(styles.exStyle, "BUTTON", caption.c_str(), styles.style, rect.left,
                                rect.top, rect.width, rect.height, parent,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(nextControlId_++)),
                                instance_, nullptr);
  if (window == nullptr) ThrowLastError("CreateWindowEx (button)");
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.font(button.font)), FALSE);

  if (WindowRecord* container = recordOf(parent)) {
    // Tab follows the order of the windows: the button goes after the last
    // one that comes before it in tab order.
    auto& stops = container->tabStops;
    // tabStops stays sorted by tabIndex. With stops at 1 and 3, a new button at 2 finds the stop
    // at 3, is placed after the window at 1 and inserted between the two. An equal tabIndex goes
    // after the existing one. With nothing smaller, the button goes to the top.
    const auto next = std::upper_bound(
        stops.begin(), stops.end(), button.tabIndex,
        [](int16_t tabIndex, const TabStop& stop) { return tabIndex < stop.tabIndex; });
    HWND after = next == stops.begin() ? HWND_TOP : std::prev(next)->window;
    SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    stops.insert(next, {window, button.tabIndex});
  }
  // Marking the root form lets dialogFor give it the dialog keys from now on.
  if (WindowRecord* form = recordOf(GetAncestor(parent, GA_ROOT))) form->hasButtons = true;
  return window;
}

// Icon group 0 means no icon. The 32- and 16-pixel images are loaded separately, and a size that
// fails to load is simply not set.
void Win32WindowSystem::setIcons(WindowRecord& form, int32_t iconGroup) {
  if (iconGroup == 0) return;
  form.bigIcon = static_cast<HICON>(
      LoadImageA(instance_, MAKEINTRESOURCEA(iconGroup), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  form.smallIcon = static_cast<HICON>(
      LoadImageA(instance_, MAKEINTRESOURCEA(iconGroup), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  if (form.bigIcon) SendMessageA(form.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(form.bigIcon));
  if (form.smallIcon) {
    SendMessageA(form.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(form.smallIcon));
  }
}

void Win32WindowSystem::destroyForm(rt::Handle form) {
  DestroyWindow(ToHwnd(form));
  rethrowFailure();
}

// Any state other than Maximized or Minimized shows the form normally.
void Win32WindowSystem::showForm(rt::Handle form, rt::WindowState state) {
  int command = SW_SHOWNORMAL;
  if (state == rt::WindowState::Maximized) command = SW_SHOWMAXIMIZED;
  if (state == rt::WindowState::Minimized) command = SW_SHOWMINIMIZED;
  ShowWindow(ToHwnd(form), command);
  rethrowFailure();
}

void Win32WindowSystem::setVisible(rt::Handle window, bool visible) {
  // SW_SHOWNA shows the window without activating it, so making a control visible does not move
  // the focus.
  ShowWindow(ToHwnd(window), visible ? SW_SHOWNA : SW_HIDE);
  rethrowFailure();
}

rt::PixelRect Win32WindowSystem::windowRect(rt::Handle handle) {
  HWND window = ToHwnd(handle);
  RECT rect{};
  GetWindowRect(window, &rect);
  // Forms keep screen coordinates of the outer frame; for a child, the two corners of the RECT are
  // mapped as two POINTs into its parent's client area.
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
    // The parent may be another program's window by now; the mapping works
    // across processes.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  }
  return ToPixelRect(rect);
}

void Win32WindowSystem::moveWindow(rt::Handle handle, rt::PixelRect rect) {
  HWND window = ToHwnd(handle);
  // Children are moved and repainted at once; top-level windows keep their z-order and are not
  // activated by the move.
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
    MoveWindow(window, rect.left, rect.top, rect.width, rect.height, TRUE);
  } else {
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.width, rect.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  rethrowFailure();
}

rt::PixelSize Win32WindowSystem::clientSize(rt::Handle window) {
  RECT client{};
  GetClientRect(ToHwnd(window), &client);
  // A client rectangle always starts at 0,0, so its right and bottom edges are the width and
  // height.
  return {client.right, client.bottom};
}

void Win32WindowSystem::setFocus(rt::Handle window) {
  SetFocus(ToHwnd(window));
  rethrowFailure();
}

rt::Picture Win32WindowSystem::loadPicture(int32_t resource) {
  return LoadPictureResource(instance_, resource);
}

// Only windows with a record can hold a picture; for others this does nothing. The whole window is
// invalidated without erasing, and the next paint draws the new picture.
void Win32WindowSystem::setPicture(rt::Handle handle, const rt::Picture& picture) {
  HWND window = ToHwnd(handle);
  WindowRecord* record = recordOf(window);
  if (record == nullptr) return;
  record->picture = picture;
  InvalidateRect(window, nullptr, FALSE);
}

void Win32WindowSystem::startTimer(rt::Handle form, int32_t timerId, int32_t intervalMs) {
  // Windows replaces an existing timer with the same ID on the same window, so starting it again
  // restarts it with the new interval.
  SetTimer(ToHwnd(form), static_cast<UINT_PTR>(timerId), static_cast<UINT>(intervalMs), nullptr);
}

// Only the first failure is kept; later ones are dropped until it has been rethrown.
void Win32WindowSystem::holdFailure(std::exception_ptr failure) {
  if (!failure_) failure_ = std::move(failure);
}

void Win32WindowSystem::rethrowFailure() {
  // The slot is cleared before the rethrow so that the same failure is not thrown twice.
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

// Made once and reused by every form that stays off the taskbar. If creation fails, the form is
// created unowned and the next call tries again.
HWND Win32WindowSystem::ownerWindow() {
  if (owner_ == nullptr) {
    owner_ = CreateWindowExA(0, kOwnerClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance_,
                             nullptr);
  }
  return owner_;
}

// Gives the form that should run IsDialogMessage for a message, or nullptr to translate and
// dispatch it normally.
HWND Win32WindowSystem::dialogFor(HWND target) {
  if (target == nullptr) return nullptr;
  // The saver must see every key, so only forms with buttons get the dialog
  // keys (Tab between buttons, Enter and Space on the focused one).
  HWND root = GetAncestor(target, GA_ROOT);
  const WindowRecord* form = recordOf(root);
  return form && form->kind == WindowKind::Form && form->hasButtons ? root : nullptr;
}

// Returns nullptr for any window not created with a record here, including buttons and other
// programs' windows.
WindowRecord* Win32WindowSystem::recordOf(HWND window) {
  // Looked up here, never read from the window: a handle the program is
  // given may belong to another process.
  const auto found = records_.find(window);
  return found == records_.end() ? nullptr : found->second.get();
}

// Erasing the entry destroys the record it owns.
void Win32WindowSystem::forget(HWND window) { records_.erase(window); }

// Without a sink, events are dropped.
void Win32WindowSystem::send(const rt::Event& event) {
  if (sink_) sink_->dispatch(event);
}

}  // namespace win32
