// The controls the forms use. Each keeps its stored description and, once
// its form is loaded, its window; geometry reads and writes go through the
// window system in the form's scale.
#pragma once

#include <functional>
#include <optional>

#include "description.h"
#include "picture.h"
#include "types.h"

namespace rt {

class Form;

class Control {
 public:
  Control(Form& form, const ControlDescription& description);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const ControlDescription& description() const { return description_; }
  Form& form() const { return form_; }
  Handle hWnd() const { return window_; }

  // In the form's scale, relative to the window that is the control's parent
  // at the moment of the call.
  Single Left() const;
  Single Top() const;
  Single Width() const;
  Single Height() const;
  void SetLeft(Single left);
  void SetTop(Single top);
  void Move(Single left, std::optional<Single> top = std::nullopt,
            std::optional<Single> width = std::nullopt,
            std::optional<Single> height = std::nullopt);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Creates the control's window (if it has one) in its container.
  virtual void create(Handle container);
  void forget() { window_ = 0; }

 protected:
  PixelRect pixelRect() const;  // the current rect in the parent's client area
  PixelRect designRect() const; // the stored rect, in pixels

  const ControlDescription& description_;
  Form& form_;
  Handle window_ = 0;
  bool visible_;
};

class PictureBox : public Control {
 public:
  using Control::Control;

  // The picture object the box holds; setting it shares the object.
  rt::Picture Picture() const { return picture_; }
  void SetPicture(const rt::Picture& picture);

  void create(Handle container) override;

 private:
  rt::Picture picture_;
};

class Timer : public Control {
 public:
  using Control::Control;
  Long Interval() const { return description_.interval; }
  bool Enabled() const { return description_.enabled; }
  // Tells the timer's events apart on its form's window.
  int32_t timerId() const { return timerId_; }
  void assignId(int32_t timerId) { timerId_ = timerId; }

  std::function<void()> onTimer;

  void create(Handle container) override;

 private:
  int32_t timerId_ = 0;
};

class Label : public Control {
 public:
  using Control::Control;
};

class Frame : public Control {
 public:
  using Control::Control;
};

class CommandButton : public Control {
 public:
  using Control::Control;
  std::function<void()> onClick;
};

}  // namespace rt
