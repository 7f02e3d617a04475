/*
 * Holds one form's controls, built from its stored description, and maps between the form's scale
 * and the window system's pixels. The constructor makes one Control per description entry, in
 * stored order, but no windows yet. build then creates the form window and each control inside its
 * container, and destroy removes the windows while the object stays. The position and size
 * properties read the live window rectangle each time, so they are valid only while the form is
 * loaded.
 */
#include "form.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "app.h"

namespace rt {

namespace {

// Each control gets a reference back to its form; a kind outside the listed cases leaves the
// switch and throws.
std::unique_ptr<Control> MakeControl(Form& form, const ControlDescription& description) {
  switch (description.kind) {
    case ControlKind::PictureBox: return std::make_unique<PictureBox>(form, description);
    case ControlKind::Timer: return std::make_unique<Timer>(form, description);
    case ControlKind::Label: return std::make_unique<Label>(form, description);
    case ControlKind::Frame: return std::make_unique<Frame>(form, description);
    case ControlKind::CommandButton: return std::make_unique<CommandButton>(form, description);
  }
  throw std::logic_error("unknown control kind");
}

// Whole pixels from a fractional position: to nearest, halves to even.
int32_t ToWholePixels(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

// description_ is a reference, so the FormDescription must outlive the form.
Form::Form(const FormDescription& description) : description_(description) {
  for (const ControlDescription& control : description.controls) {
    controls_.push_back(MakeControl(*this, control));
  }
}

Form::~Form() = default;

// The stored position and client size are in twips and are converted to pixels before the window
// is created.
void Form::build() {
  WindowSystem& windows = Windows();
  const PixelRect client{TwipsToPixelsX(description_.left), TwipsToPixelsY(description_.top),
                         TwipsToPixelsX(description_.clientWidth),
                         TwipsToPixelsY(description_.clientHeight)};
  window_ = windows.createForm(description_, client);

  // Timer ids count from 1 over Timers only, in stored order: the second Timer gets 2 whatever
  // controls lie between, and timerById looks them up by this number.
  int32_t nextTimerId = 1;
  for (auto& control : controls_) {
    if (auto* timer = dynamic_cast<Timer*>(control.get())) timer->assignId(nextTimerId++);
    Handle container = window_;
    // An empty container name means the form itself; otherwise controlByName throws for an unknown
    // name, and windows are created in stored order, so a container must come before the controls
    // it holds.
    if (!control->description().container.empty()) {
      container = controlByName(control->description().container)->hWnd();
    }
    control->create(container);
  }
}

// Setting window_ to 0 makes Loaded false, so Show does nothing until build runs again.
void Form::destroy() {
  Windows().destroyForm(window_);
  for (auto& control : controls_) control->forget();
  window_ = 0;
  visible_ = false;
}

void Form::Show() {
  // Reaching the form through its default instance has loaded it already;
  // a form that Load showed is shown.
  if (!Loaded() || visible_) return;
  visible_ = true;
  Windows().showForm(window_, description_.windowState);
  focusFirstControl();
}

void Form::focusFirstControl() {
  // Of the controls that take the keyboard, the one first in tab order.
  const CommandButton* first = nullptr;
  for (auto& control : controls_) {
    auto* button = dynamic_cast<CommandButton*>(control.get());
    if (!button || !button->Visible()) continue;
    // Strict less-than keeps the earliest stored button when tab indexes tie; hidden buttons are
    // skipped, and with no visible button the focus is left unchanged.
    if (!first || button->description().tabIndex < first->description().tabIndex) first = button;
  }
  if (first) Windows().setFocus(first->hWnd());
}

// The pixel rectangle times twips per pixel: a left of 100 pixels at 15 twips per pixel gives
// 1500.
Single Form::Left() const {
  return static_cast<Single>(Windows().windowRect(window_).left * Windows().twipsPerPixelX());
}
Single Form::Top() const {
  return static_cast<Single>(Windows().windowRect(window_).top * Windows().twipsPerPixelY());
}
Single Form::Width() const {
  return static_cast<Single>(Windows().windowRect(window_).width * Windows().twipsPerPixelX());
}
Single Form::Height() const {
  return static_cast<Single>(Windows().windowRect(window_).height * Windows().twipsPerPixelY());
}

// left is always applied; an omitted top, width or height keeps the current pixel value read from
// the window first.
void Form::Move(Single left, std::optional<Single> top, std::optional<Single> width,
                std::optional<Single> height) {
  PixelRect rect = Windows().windowRect(window_);
  rect.left = TwipsToPixelsX(left);
  if (top) rect.top = TwipsToPixelsY(*top);
  if (width) rect.width = TwipsToPixelsX(*width);
  if (height) rect.height = TwipsToPixelsY(*height);
  Windows().moveWindow(window_, rect);
}

// Measures the client area, not the whole window, in the form's scale mode.
Single Form::ScaleWidth() const { return toScaleX(Windows().clientSize(window_).width); }
Single Form::ScaleHeight() const { return toScaleY(Windows().clientSize(window_).height); }

// In pixel mode the count passes through unchanged; otherwise it becomes twips, so 40 pixels at 15
// twips per pixel gives 600.
Single Form::toScaleX(int32_t pixels) const {
  if (description_.scaleMode == ScaleMode::Pixels) return static_cast<Single>(pixels);
  return static_cast<Single>(pixels * Windows().twipsPerPixelX());
}

Single Form::toScaleY(int32_t pixels) const {
  if (description_.scaleMode == ScaleMode::Pixels) return static_cast<Single>(pixels);
  return static_cast<Single>(pixels * Windows().twipsPerPixelY());
}

// In pixel mode the value is rounded, so 2.5 gives 2 and 3.5 gives 4; otherwise it is read as
// twips.
int32_t Form::toPixelsX(Single value) const {
  if (description_.scaleMode == ScaleMode::Pixels) return ToWholePixels(value);
  return TwipsToPixelsX(value);
}

int32_t Form::toPixelsY(Single value) const {
  if (description_.scaleMode == ScaleMode::Pixels) return ToWholePixels(value);
  return TwipsToPixelsY(value);
}

// Handle 0 answers nullptr without searching, and so does an unmatched handle, unlike
// controlByName, which throws.
Control* Form::controlByWindow(Handle window) {
  if (window == 0) return nullptr;
  for (auto& control : controls_) {
    if (control->hWnd() == window) return control.get();
  }
  return nullptr;
}

Control* Form::controlByName(std::string_view name) {
  for (auto& control : controls_) {
    if (control->description().name == name) return control.get();
  }
  throw std::logic_error("form " + std::string(description_.name) + " has no control " +
                         std::string(name));
}

// Ids exist only after build has assigned them; an unknown id gives nullptr.
Timer* Form::timerById(int32_t timerId) {
  for (auto& control : controls_) {
    auto* timer = dynamic_cast<Timer*>(control.get());
    if (timer && timer->timerId() == timerId) return timer;
  }
  return nullptr;
}

}  // namespace rt
