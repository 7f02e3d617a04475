/*
 * Gives each control its geometry and visibility in its form's scale. Before create a control
 * reads its stored twips rect turned into pixels; afterwards it asks the window system for the
 * live rect, and the form turns pixels into its scale. Writes before create are dropped, except
 * Visible, which is stored either way. PictureBox and Timer add to create: one loads its stored
 * picture, the other starts a timer on the container instead of making a window.
 */
#include "controls.h"

#include "app.h"
#include "form.h"

namespace rt {

Control::Control(Form& form, const ControlDescription& description)
    : description_(description), form_(form), visible_(description.visible) {}

void Control::create(Handle container) {
  window_ = Windows().createControl(container, description_, designRect());
}

PixelRect Control::designRect() const {
  // Stored positions are twips whatever the form's scale.
  return {TwipsToPixelsX(description_.left), TwipsToPixelsY(description_.top),
          TwipsToPixelsX(description_.width), TwipsToPixelsY(description_.height)};
}

PixelRect Control::pixelRect() const {
  return window_ ? Windows().windowRect(window_) : designRect();
}

Single Control::Left() const { return form_.toScaleX(pixelRect().left); }
Single Control::Top() const { return form_.toScaleY(pixelRect().top); }
Single Control::Width() const { return form_.toScaleX(pixelRect().width); }
Single Control::Height() const { return form_.toScaleY(pixelRect().height); }

// Top, width and height keep their current values.
void Control::SetLeft(Single left) { Move(left); }

// Left is read back through the form's scale and written again with the new top.
void Control::SetTop(Single top) { Move(Left(), top); }

void Control::Move(Single left, std::optional<Single> top, std::optional<Single> width,
                   std::optional<Single> height) {
  if (!window_) return;
  PixelRect rect = pixelRect();
  rect.left = form_.toPixelsX(left);
  if (top) rect.top = form_.toPixelsY(*top);
  if (width) rect.width = form_.toPixelsX(*width);
  if (height) rect.height = form_.toPixelsY(*height);
  Windows().moveWindow(window_, rect);
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  if (window_) Windows().setVisible(window_, visible);
}

void PictureBox::create(Handle container) {
  Control::create(container);
  // The stored picture is set once the window exists, so it reaches the window and the auto size
  // applies.
  if (description_.picture != 0) SetPicture(Windows().loadPicture(description_.picture));
}

void PictureBox::SetPicture(const rt::Picture& picture) {
  picture_ = picture;
  if (!window_) return;
  Windows().setPicture(window_, picture_);
  if (description_.autoSize && picture_) {
    // The box takes its picture's size plus its border, in pixels.
    const int32_t border = description_.borderStyle == BorderStyle::FixedSingle ? 2 : 0;
    PixelRect rect = pixelRect();
    rect.width = picture_.Size().width + border;
    rect.height = picture_.Size().height + border;
    Windows().moveWindow(window_, rect);
  }
}

// A timer gets no window of its own: window_ stays 0 and its ticks come to the container under
// timerId_. A disabled timer or an interval of 0 never starts.
void Timer::create(Handle container) {
  if (description_.enabled && description_.interval > 0) {
    Windows().startTimer(container, timerId_, description_.interval);
  }
}

}  // namespace rt
