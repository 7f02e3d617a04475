#include <windowsx.h>

#include "runtime/win32/win32_handles.h"
#include "runtime/win32/win32_input.h"
#include "runtime/win32/win32_picture.h"
#include "runtime/win32/win32_window_classes.h"
#include "runtime/win32/win32_window_system.h"

namespace win32 {

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* record = static_cast<WindowRecord*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (record) record->hwnd = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
  }
  auto* record = reinterpret_cast<WindowRecord*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (record == nullptr) return DefWindowProcA(window, message, wParam, lParam);

  // The record may be gone when the handler returns; the system stays.
  Win32WindowSystem* system = record->system;
  try {
    return system->handleMessage(*record, message, wParam, lParam);
  } catch (...) {
    // Unwinding through Windows' own frames is undefined.
    system->holdFailure(std::current_exception());
    return 0;
  }
}

// The hidden window that owns the forms. Any program can post it a close
// request; destroying it would take every form with it behind the
// runtime's back, so it ignores them: its forms answer their own.
LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

void Register(HINSTANCE instance, const char* name, WNDPROC procedure = WindowProcedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  RegisterClassExA(&windowClass);
}

}  // namespace

void RegisterWindowClasses(HINSTANCE instance) {
  Register(instance, kFormClass);
  Register(instance, kPictureBoxClass);
  Register(instance, kFrameClass);
  Register(instance, kOwnerClass, OwnerProcedure);
}

LRESULT Win32WindowSystem::handleMessage(WindowRecord& record, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
  HWND window = record.hwnd;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      paint(record);
      return 0;
    case WM_PRINTCLIENT:
      paintContent(record, reinterpret_cast<HDC>(wParam));
      return 0;

    case WM_MOUSEMOVE:
      send(MouseMoveEvent(window, wParam, lParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      buttonPressed(record, ButtonOfMessage(message));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      buttonReleased(record, ButtonOfMessage(message), lParam);
      return 0;
    case WM_CAPTURECHANGED:
      record.pressedButtons = 0;
      return 0;

    case WM_KEYDOWN:
      send(KeyDownEvent(window, wParam));
      return 0;
    case WM_SYSKEYDOWN:
      send(KeyDownEvent(window, wParam));
      // Alt+F4 and the window menu's keys still work: they arrive here.
      return IsWindow(window) ? DefWindowProcA(window, message, wParam, lParam) : 0;

    case WM_CLOSE:
      // Not DefWindowProc: the runtime decides whether the form unloads.
      send({.kind = rt::EventKind::CloseRequest, .window = ToHandle(window)});
      return 0;
    case WM_TIMER:
      send({.kind = rt::EventKind::Timer, .window = ToHandle(window),
            .timerId = static_cast<int32_t>(wParam)});
      return 0;
    case WM_COMMAND:
      return command(record, wParam, lParam);
    case DM_GETDEFID:
      // The dialog keys ask for the default button, also to restyle the
      // buttons when Tab moves the focus: it is the focused one, if any.
      if (HWND focus = GetFocus(); focus && IsChild(window, focus) &&
                                   (SendMessageA(focus, WM_GETDLGCODE, 0, 0) &
                                    (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
      }
      return 0;

    case WM_ACTIVATE:
      if (record.kind == WindowKind::Form && record.hasButtons) {
        // A plain window forgets which control had the keyboard when it
        // loses the activation; a dialog remembers, and so do we.
        if (LOWORD(wParam) == WA_INACTIVE) {
          HWND focus = GetFocus();
          if (focus && IsChild(window, focus)) record.lastFocus = focus;
          return 0;
        }
        if (record.lastFocus && IsChild(window, record.lastFocus)) {
          SetFocus(record.lastFocus);
          return 0;
        }
      }
      break;

    case WM_NCDESTROY: {
      const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      forget(window);
      return result;
    }
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Win32WindowSystem::command(WindowRecord& /*record*/, WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  const WORD id = LOWORD(wParam);
  // Escape sends IDCANCEL and Enter, away from a button, IDOK: neither does
  // anything here. Our buttons have numbers of their own.
  if (control == nullptr || id == IDOK || id == IDCANCEL) return 0;
  switch (HIWORD(wParam)) {
    case BN_SETFOCUS:
      // The focused button is the default one: Enter clicks it.
      SendMessageA(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      break;
    case BN_KILLFOCUS:
      SendMessageA(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      break;
    case BN_CLICKED:
      send({.kind = rt::EventKind::Click, .window = ToHandle(control)});
      break;
    default:
      break;
  }
  return 0;
}

void Win32WindowSystem::buttonPressed(WindowRecord& record, int16_t button) {
  if (record.pressedButtons == 0) SetCapture(record.hwnd);
  record.pressedButtons = static_cast<int16_t>(record.pressedButtons | button);
}

void Win32WindowSystem::buttonReleased(WindowRecord& record, int16_t button, LPARAM position) {
  if ((record.pressedButtons & button) == 0) return;
  record.pressedButtons = static_cast<int16_t>(record.pressedButtons & ~button);
  HWND window = record.hwnd;
  if (record.pressedButtons == 0) ReleaseCapture();

  // Released away from the window (or over a child of it), the press was
  // taken back.
  const POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  RECT client{};
  GetClientRect(window, &client);
  if (!PtInRect(&client, at)) return;
  if (ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE) != window) return;
  send({.kind = rt::EventKind::Click, .window = ToHandle(window)});
}

void Win32WindowSystem::paint(WindowRecord& record) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(record.hwnd, &ps);
  if (dc == nullptr) return;
  // Labels go over a background: painted apart from the screen, they cannot
  // flicker. A background alone covers each pixel once and goes straight on.
  const bool drawsOver = record.kind == WindowKind::Frame || !record.labels.empty();
  if (drawsOver && !IsRectEmpty(&ps.rcPaint)) {
    BufferedPaint buffer(dc, ps.rcPaint);
    paintContent(record, buffer.dc() ? buffer.dc() : dc);
  } else {
    paintContent(record, dc);
  }
  EndPaint(record.hwnd, &ps);
}

void Win32WindowSystem::paintContent(const WindowRecord& record, HDC dc) {
  RECT client{};
  GetClientRect(record.hwnd, &client);
  const SIZE size{client.right, client.bottom};
  if (record.kind == WindowKind::Frame) {
    PaintFrame(dc, size, {record.caption, record.font, record.foreColor, record.backColor});
  } else {
    PaintBackdrop(dc, size, BitmapOf(record.picture), ResolveColour(record.backColor));
  }
  for (const LabelLook& label : record.labels) PaintLabel(dc, label);
}

}  // namespace win32
