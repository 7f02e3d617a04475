// A form: its stored description, its controls, its events. A form class
// derives from Form, names its controls as members and overrides the events
// it answers; its control events are wired in its constructor.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app.h"
#include "controls.h"
#include "description.h"
#include "types.h"

namespace rt {

class Form {
 public:
  explicit Form(const FormDescription& description);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Modeless: makes the loaded form visible and returns.
  void Show();

  Handle hWnd() const { return window_; }
  bool Loaded() const { return window_ != 0; }
  bool Visible() const { return visible_; }
  const FormDescription& description() const { return description_; }

  // The whole window, in twips.
  Single Left() const;
  Single Top() const;
  Single Width() const;
  Single Height() const;
  void Move(Single left, std::optional<Single> top = std::nullopt,
            std::optional<Single> width = std::nullopt,
            std::optional<Single> height = std::nullopt);

  // The client area, in the form's scale.
  Single ScaleWidth() const;
  Single ScaleHeight() const;

  // Between pixels and the form's scale, for its controls.
  Single toScaleX(int32_t pixels) const;
  Single toScaleY(int32_t pixels) const;
  int32_t toPixelsX(Single value) const;
  int32_t toPixelsY(Single value) const;

  Control* controlByWindow(Handle window);
  Control* controlByName(std::string_view name);
  Timer* timerById(int32_t timerId);

  // Events; a form overrides those it answers. Arguments a handler may
  // change come by reference; the runtime reads Cancel back.
  virtual void Form_Load() {}
  virtual void Form_QueryUnload(Integer& /*Cancel*/, Integer /*UnloadMode*/) {}
  virtual void Form_Unload(Integer& /*Cancel*/) {}
  virtual void Form_Click() {}
  virtual void Form_KeyDown(Integer& /*KeyCode*/, Integer& /*Shift*/) {}
  virtual void Form_MouseMove(Integer& /*Button*/, Integer& /*Shift*/, Single& /*X*/,
                              Single& /*Y*/) {}

 protected:
  // For a form class's member initialisers: the control its description
  // names, of the kind the member declares.
  template <class ControlClass>
  ControlClass& control(std::string_view name) {
    return dynamic_cast<ControlClass&>(*controlByName(name));
  }

 private:
  friend void detail::LoadForm(Form& form);
  friend void detail::UnloadForm(Form& form, Integer unloadMode);

  void build();     // creates the windows, hidden, in stored order
  void destroy();   // the windows go; the object stays until the runtime frees it
  void focusFirstControl();

  const FormDescription& description_;
  std::vector<std::unique_ptr<Control>> controls_;
  Handle window_ = 0;
  bool visible_ = false;
};

}  // namespace rt
