// The runtime's program-wide services: start-up, the command line, the
// previous-instance test, End, pumping, the screen, and the default
// instances of the forms.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "system.h"
#include "types.h"
#include "window_system.h"

namespace rt {

class Form;

// Starts the program: calls startup once with no form loaded. When it returns
// with a form loaded, the runtime's own loop serves the forms until the
// program is ended; with none loaded the program ends. Answers the exit code.
// A failure that leaves the program (a window that cannot be made) runs
// failed, if given, and goes on to the caller.
int Run(WindowSystem& windows, SystemRoutines& routines, void (*startup)(),
        void (*failed)() = nullptr);

// Drops every default instance and forgets the window system, without a
// call into it (it may be gone): the state a fresh process starts with.
// Tests call it between runs.
void ResetRuntime();

std::string Command();        // the text that follows the program's name
bool PrevInstance();          // another copy of this program is running
bool AnyFormLoaded();         // the runtime's loop has a form to serve
[[noreturn]] void End();      // ends the program at once, with all its windows
void DoEvents();              // handles every pending message, never waits
void WaitForEvents(Long timeoutMs = kWaitForever);  // until a message is pending

// Stored twips to whole pixels of the screen, to nearest (halves to even).
int32_t TwipsToPixelsX(double twips);
int32_t TwipsToPixelsY(double twips);

Single ScreenWidth();   // twips
Single ScreenHeight();  // twips

// How an unload was asked for, as the QueryUnload event reports it.
constexpr Integer vbFormControlMenu = 0;  // the close box, Close, Alt+F4, a WM_CLOSE
constexpr Integer vbFormCode = 1;         // the program's own Unload

// Runs the form's QueryUnload and Unload events and, unless one of them
// cancels, destroys its windows and drops it as its default instance.
void Unload(Form& form);

WindowSystem& Windows();
SystemRoutines& Routines();

namespace detail {
Form* FindDefaultInstance(std::type_index type);
void AddDefaultInstance(std::type_index type, std::unique_ptr<Form> form);
void LoadForm(Form& form);
void UnloadForm(Form& form, Integer unloadMode);
}  // namespace detail

// The default instance of a form class: the first touch builds it hidden and
// runs its Load before returning; later touches (Load's own included) find it.
template <class FormClass>
FormClass& DefaultInstance() {
  const std::type_index type(typeid(FormClass));
  if (Form* existing = detail::FindDefaultInstance(type)) {
    return static_cast<FormClass&>(*existing);
  }
  auto created = std::make_unique<FormClass>();
  FormClass& form = *created;
  detail::AddDefaultInstance(type, std::move(created));
  detail::LoadForm(form);
  return form;
}

}  // namespace rt
