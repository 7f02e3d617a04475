/*
 * Holds the runtime's process state and drives the program. Run installs the window system and
 * routines, calls startup, then waits and pumps until no default instance is left. The window
 * system hands each event to RuntimeState::dispatch, which finds the owning form by window handle
 * and routes it to the form's or control's handler. Unloading runs QueryUnload, Unload and
 * destroy, then release moves the form into `unloaded`, which DoEvents empties after pumping, so a
 * form is never freed under its own handler. Windows and Routines assert that Run has installed
 * them and ResetRuntime has not cleared them.
 */
#include "app.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>

#include "form.h"

namespace rt {

namespace {

// The runtime's one piece of process state: the installed window system and
// the default instances. Forms that were unloaded wait in `unloaded` until
// no handler of theirs can still be on the stack.
class RuntimeState final : public EventSink {
 public:
  WindowSystem* windows = nullptr;
  SystemRoutines* routines = nullptr;
  std::map<std::type_index, std::unique_ptr<Form>> instances;
  std::vector<std::unique_ptr<Form>> unloaded;

  bool anyFormLoaded() const { return !instances.empty(); }

  // Checks each loaded form's own window, then its controls, so the cost grows with forms and
  // controls; handle 0 matches nothing.
  Form* formOwning(Handle window) {
    if (window == 0) return nullptr;
    for (auto& [type, form] : instances) {
      if (form->hWnd() == window || form->controlByWindow(window)) return form.get();
    }
    return nullptr;
  }

  void dispatch(const Event& event) override;
  void release(Form& form);
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

void RuntimeState::dispatch(const Event& event) {
  Form* form = formOwning(event.window);
  if (!form) return;
  // A null control means the event came to the form's own window.
  Control* control = event.window == form->hWnd() ? nullptr : form->controlByWindow(event.window);

  switch (event.kind) {
    case EventKind::Click:
      // A click over a control is the control's; only buttons answer it.
      if (!control) {
        form->Form_Click();
      } else if (auto* button = dynamic_cast<CommandButton*>(control); button && button->onClick) {
        button->onClick();
      }
      break;
    case EventKind::KeyDown:
      // A key on a control reaches the form only when the form asks for key preview; otherwise it
      // is dropped.
      if (!control || form->description().keyPreview) {
        Integer keyCode = event.keyCode;
        Integer shift = event.shift;
        form->Form_KeyDown(keyCode, shift);
      }
      break;
    case EventKind::MouseMove:
      if (!control) {
        Integer button = event.button;
        Integer shift = event.shift;
        // The event carries pixels; the handler gets the form's scale.
        Single x = form->toScaleX(event.x);
        Single y = form->toScaleY(event.y);
        form->Form_MouseMove(button, shift, x, y);
      }
      break;
    case EventKind::Timer:
      if (Timer* timer = form->timerById(event.timerId); timer && timer->onTimer) {
        timer->onTimer();
      }
      break;
    case EventKind::CloseRequest:
      // Goes through the same path as Unload, so QueryUnload can still cancel a close request.
      detail::UnloadForm(*form, vbFormControlMenu);
      break;
  }
}

// Ownership moves to `unloaded` instead of freeing the form here, since dispatch may be running
// inside one of its handlers. A form not in the map is ignored.
void RuntimeState::release(Form& form) {
  for (auto it = instances.begin(); it != instances.end(); ++it) {
    if (it->second.get() == &form) {
      unloaded.push_back(std::move(it->second));
      instances.erase(it);
      return;
    }
  }
}

}  // namespace

int Run(WindowSystem& windows, SystemRoutines& routines, void (*startup)(), void (*failed)()) {
  RuntimeState& state = State();
  state.windows = &windows;
  state.routines = &routines;
  windows.setEventSink(&state);

  try {
    startup();
    // The loop ends once the last form has been unloaded; startup that loads no form ends the
    // program at once.
    while (state.anyFormLoaded()) {
      windows.waitForEvents(kWaitForever);
      DoEvents();
    }
  } catch (const std::exception&) {
    if (failed) failed();
    throw;
  }
  return 0;
}

// Clearing the containers frees the forms and any waiting unloaded ones.
void ResetRuntime() {
  RuntimeState& state = State();
  state.instances.clear();
  state.unloaded.clear();
  state.windows = nullptr;
  state.routines = nullptr;
}

WindowSystem& Windows() {
  assert(State().windows && "the runtime runs only inside rt::Run");
  return *State().windows;
}

SystemRoutines& Routines() {
  assert(State().routines && "the runtime runs only inside rt::Run");
  return *State().routines;
}

std::string Command() { return Windows().commandLine(); }
bool PrevInstance() { return Windows().previousInstance(); }
bool AnyFormLoaded() { return State().anyFormLoaded(); }
void End() {
  Windows().endProgram();
  std::abort();  // a window system that returns from endProgram broke its contract
}

void DoEvents() {
  Windows().pumpPending();
  // Whatever pumping unloaded can no longer be on the stack of a handler
  // that this call returns into.
  State().unloaded.clear();
}

void WaitForEvents(Long timeoutMs) { Windows().waitForEvents(timeoutMs); }

// With 15 twips per pixel, 1500 twips gives 100 pixels and 337.5 twips gives 22.5, which rounds to
// 22 under the default rounding mode.
int32_t TwipsToPixelsX(double twips) {
  return static_cast<int32_t>(std::nearbyint(twips / Windows().twipsPerPixelX()));
}

int32_t TwipsToPixelsY(double twips) {
  return static_cast<int32_t>(std::nearbyint(twips / Windows().twipsPerPixelY()));
}

// Pixels times twips per pixel: 1024 pixels at 15 gives 15360 twips.
Single ScreenWidth() {
  return static_cast<Single>(Windows().screenSize().width * Windows().twipsPerPixelX());
}

Single ScreenHeight() {
  return static_cast<Single>(Windows().screenSize().height * Windows().twipsPerPixelY());
}

void Unload(Form& form) { detail::UnloadForm(form, vbFormCode); }

namespace detail {

// A form no longer loaded is left alone, so a second Unload does nothing. Either handler setting
// cancel stops the unload with the windows intact.
void UnloadForm(Form& form, Integer unloadMode) {
  if (!form.Loaded()) return;
  Integer cancel = 0;
  form.Form_QueryUnload(cancel, unloadMode);
  if (cancel != 0) return;
  form.Form_Unload(cancel);
  if (cancel != 0) return;
  form.destroy();
  State().release(form);
}

Form* FindDefaultInstance(std::type_index type) {
  auto& instances = State().instances;
  const auto it = instances.find(type);
  return it == instances.end() ? nullptr : it->second.get();
}

// emplace keeps an existing entry for the same type and drops the new form.
void AddDefaultInstance(std::type_index type, std::unique_ptr<Form> form) {
  State().instances.emplace(type, std::move(form));
}

// The windows are built before Load runs; DefaultInstance has already added the form, so Load's
// own touches find it.
void LoadForm(Form& form) {
  form.build();
  form.Form_Load();
}

}  // namespace detail

}  // namespace rt
