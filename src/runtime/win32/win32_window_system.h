// The real window system: forms and their controls as Win32 windows, user
// input reported to the runtime as events.
//
// Every window of our own classes has a WindowRecord; the records live here
// and go when their window is destroyed. Window procedures hand each message
// to this object, which turns input into events for the runtime's sink.
// Any event handler may end the program or destroy the window the event came
// from, so nothing touches a window's record once its event has been sent.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/window_system.h"
#include "runtime/win32/win32_fonts.h"
#include "runtime/win32/win32_window_record.h"

namespace win32 {

class Win32WindowSystem final : public rt::WindowSystem {
 public:
  // instance: the module whose resources hold the pictures and icons.
  explicit Win32WindowSystem(HINSTANCE instance);
  ~Win32WindowSystem() override;
  Win32WindowSystem(const Win32WindowSystem&) = delete;
  Win32WindowSystem& operator=(const Win32WindowSystem&) = delete;

  std::string commandLine() override;
  bool previousInstance() override { return previousInstance_; }
  [[noreturn]] void endProgram() override;

  rt::PixelSize screenSize() override;
  int32_t twipsPerPixelX() override { return 1440 / logPixelsX_; }
  int32_t twipsPerPixelY() override { return 1440 / logPixelsY_; }

  void setEventSink(rt::EventSink* sink) override { sink_ = sink; }
  void pumpPending() override;
  void waitForEvents(int32_t timeoutMs) override;

  rt::Handle createForm(const rt::FormDescription& form, rt::PixelRect client) override;
  rt::Handle createControl(rt::Handle parent, const rt::ControlDescription& control,
                           rt::PixelRect rect) override;
  void destroyForm(rt::Handle form) override;
  void showForm(rt::Handle form, rt::WindowState state) override;
  void setVisible(rt::Handle window, bool visible) override;
  rt::PixelRect windowRect(rt::Handle window) override;
  void moveWindow(rt::Handle window, rt::PixelRect rect) override;
  rt::PixelSize clientSize(rt::Handle window) override;
  void setFocus(rt::Handle window) override;
  rt::Picture loadPicture(int32_t resource) override;
  void setPicture(rt::Handle window, const rt::Picture& picture) override;
  void startTimer(rt::Handle form, int32_t timerId, int32_t intervalMs) override;

  // The message handling behind our window procedure.
  LRESULT handleMessage(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);
  // A failure inside a window procedure, carried past Windows to the caller
  // of the call that sent or dispatched the message.
  void holdFailure(std::exception_ptr failure);

 private:
  HWND createChild(const char* windowClass, const char* text, DWORD style, DWORD exStyle,
                   HWND parent, rt::PixelRect rect, std::unique_ptr<WindowRecord> record);
  void addLabel(HWND container, const rt::ControlDescription& label, rt::PixelRect rect);
  HWND addButton(HWND parent, const rt::ControlDescription& button, rt::PixelRect rect);
  void setIcons(WindowRecord& form, int32_t iconGroup);
  HWND ownerWindow();
  HWND dialogFor(HWND target);
  WindowRecord* recordOf(HWND window);
  void forget(HWND window);
  void send(const rt::Event& event);
  void rethrowFailure();

  void paint(WindowRecord& record);
  void paintContent(const WindowRecord& record, HDC dc);
  LRESULT command(WindowRecord& record, WPARAM wParam, LPARAM lParam);
  void buttonPressed(WindowRecord& record, int16_t button);
  void buttonReleased(WindowRecord& record, int16_t button, LPARAM position);

  HINSTANCE instance_;
  HANDLE instanceMutex_ = nullptr;
  bool previousInstance_ = false;
  int logPixelsX_ = 96;
  int logPixelsY_ = 96;
  FontCache fonts_;
  HWND owner_ = nullptr;
  rt::EventSink* sink_ = nullptr;
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> records_;
  int nextControlId_ = 100;  // above IDOK and IDCANCEL, which the dialog keys send
  std::exception_ptr failure_;
};

}  // namespace win32
