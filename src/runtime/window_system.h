// What the runtime needs of a window system. Two implementations stand
// behind it: win32/ (the real one) and the test double in tests/support/.
//
// Contract: the window system creates and moves windows on request and
// reports user input as Events through the EventSink; it never calls into a
// form itself. Every coordinate here is in pixels. Handles are 32 bits.
#pragma once

#include <cstdint>
#include <string>

#include "description.h"
#include "picture.h"
#include "types.h"

namespace rt {

enum class EventKind {
  Click,         // a mouse button pressed and released over the window
  KeyDown,       // a key went down while the window had the keyboard
  MouseMove,     // the pointer moved over the window's own area
  Timer,         // a timer started with startTimer elapsed
  CloseRequest,  // the close box, the window menu's Close, Alt+F4 or WM_CLOSE
};

struct Event {
  EventKind kind = EventKind::Click;
  Handle window = 0;  // the window the event belongs to
  int16_t keyCode = 0;
  int16_t shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt
  int16_t button = 0;  // 1 left, 2 right, 4 middle
  int32_t x = 0, y = 0;  // pixels in the window's client area
  int32_t timerId = 0;
};

class EventSink {
 public:
  virtual void dispatch(const Event& event) = 0;

 protected:
  ~EventSink() = default;
};

constexpr int32_t kWaitForever = -1;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The program.
  virtual std::string commandLine() = 0;  // what follows the program's name
  virtual bool previousInstance() = 0;
  [[noreturn]] virtual void endProgram() = 0;

  // The screen.
  virtual PixelSize screenSize() = 0;
  virtual int32_t twipsPerPixelX() = 0;
  virtual int32_t twipsPerPixelY() = 0;

  // Messages. pumpPending handles every pending message and returns without
  // waiting; waitForEvents returns when a message is pending or the timeout
  // (milliseconds, or kWaitForever) has passed, and handles nothing.
  virtual void setEventSink(EventSink* sink) = 0;
  virtual void pumpPending() = 0;
  virtual void waitForEvents(int32_t timeoutMs) = 0;

  // Windows. A form is created hidden with the given client rectangle on the
  // screen; a control is created in its parent (a form or a frame) at a rect
  // of the parent's client area. Windowless controls (labels) are painted by
  // their container and give 0.
  virtual Handle createForm(const FormDescription& form, PixelRect client) = 0;
  virtual Handle createControl(Handle parent, const ControlDescription& control,
                               PixelRect rect) = 0;
  virtual void destroyForm(Handle form) = 0;  // with all its controls and timers

  // Shows a form in the given state, or hides it (Normal/Maximized vs hide).
  virtual void showForm(Handle form, WindowState state) = 0;
  virtual void setVisible(Handle window, bool visible) = 0;

  // Forms: the outer rectangle on the screen. Controls: the rectangle in the
  // client area of whatever window is their parent at that moment.
  virtual PixelRect windowRect(Handle window) = 0;
  virtual void moveWindow(Handle window, PixelRect rect) = 0;
  virtual PixelSize clientSize(Handle window) = 0;

  virtual void setFocus(Handle window) = 0;

  // Pictures.
  virtual Picture loadPicture(int32_t resource) = 0;
  virtual void setPicture(Handle window, const Picture& picture) = 0;

  // Timers belong to a form's window and report Event{Timer, form, timerId}.
  virtual void startTimer(Handle form, int32_t timerId, int32_t intervalMs) = 0;
};

}  // namespace rt
