// What our windows paint, drawn into memory bitmaps: Wine shows nothing of
// a child window that another process's window holds, so the preview box is
// proven here rather than on the screen.
#include "runtime/app.h"
#include "runtime/form.h"
#include "saver/frmSaver.h"
#include "settings/frmConfig.h"
#include "startup/frmPreview.h"

#include "runtime/win32/win32_system_routines.h"
#include "runtime/win32/win32_window_system.h"

#include <cstdio>

#include "check.h"
#include "runtime/win32/win32_handles.h"
#include "runtime/win32/win32_paint.h"
#include "test_printing.h"
#include "test_support.h"

using win32::ToHwnd;

namespace {

// The canvas from (left, top) on against the picture file, and the back
// colour wherever the picture does not reach.
void CheckPainted(const testing::Canvas& canvas, int left, int top, int width, int height,
                  const testing::FilePixels& picture, uint32_t back) {
  int wrong = 0;
  char first[160] = "";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inPicture = x < picture.width && y < picture.height;
      const uint32_t want = inPicture ? picture.at(x, y) : back;
      const uint32_t got = canvas.rgb(left + x, top + y);
      if (got != want && wrong++ == 0) {
        std::snprintf(first, sizeof first, "first at %d,%d: %06X, expected %06X (%s)", x, y,
                      static_cast<unsigned>(got), static_cast<unsigned>(want),
                      inPicture ? "picture" : "back colour");
      }
    }
  }
  check::Row where(first);
  CHECK_EQ(wrong, 0);
}

void CheckPreviewBox() {
  frmPreviewForm& form = frmPreview();
  HWND box = ToHwnd(form.Picture1.hWnd());
  const testing::FilePixels picture = testing::ReadBmpFile(testing::AssetPath("preview.bmp"));
  CHECK_EQ(picture.width, 148);
  CHECK_EQ(picture.height, 120);

  // The box took its picture's size and a one-pixel border around it.
  RECT outer{};
  GetWindowRect(box, &outer);
  POINT client{0, 0};
  ClientToScreen(box, &client);
  CHECK_EQ(outer.right - outer.left, 150L);
  CHECK_EQ(outer.bottom - outer.top, 122L);
  CHECK_EQ(client.x - outer.left, 1L);
  CHECK_EQ(client.y - outer.top, 1L);
  CHECK((GetWindowLongA(box, GWL_STYLE) & WS_BORDER) != 0);
  CHECK_EQ(rt::Windows().clientSize(form.Picture1.hWnd()), (rt::PixelSize{148, 120}));

  {
    // Wine draws no border into a memory DC (WM_PRINT leaves the non-client
    // area alone), so the client area is what is compared.
    check::Row step("client area");
    testing::Canvas canvas(148, 120);
    SendMessageA(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    CheckPainted(canvas, 0, 0, 148, 120, picture, 0);
  }
  {
    // The box's back colour &H0080C0FF& shows where a larger box leaves room.
    check::Row step("back colour beyond the picture");
    rt::Windows().moveWindow(form.Picture1.hWnd(), {0, 0, 170, 140});
    testing::Canvas canvas(168, 138);
    SendMessageA(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    CheckPainted(canvas, 0, 0, 168, 138, picture, 0xFFC080);
  }
  rt::Unload(form);
}

}  // namespace

CHECK_CASE(PreviewBoxPaintsThePreviewPictureAsStored) {
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  win32::Win32SystemRoutines routines;
  // Built the way the program builds it: the runtime loads the form.
  CHECK_EQ(rt::Run(windows, routines, CheckPreviewBox), 0);
  rt::ResetRuntime();
}

CHECK_CASE(SaverBackgroundSitsAtTheCornerWithBlackBeyond) {
  const testing::FilePixels background = testing::ReadBmpFile(testing::AssetPath("background.bmp"));
  CHECK(background.width > 0);
  struct Screen {
    int width, height;
  };
  const Screen screens[] = {{1280, 1024}, {640, 480}};
  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  for (const Screen& screen : screens) {
    check::Row name(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const rt::Handle form =
        windows.createForm(frmSaverDescription, {0, 0, screen.width, screen.height});
    testing::Canvas canvas(screen.width, screen.height);
    SendMessageA(ToHwnd(form), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
    CheckPainted(canvas, 0, 0, screen.width, screen.height, background, 0x000000);
    windows.destroyForm(form);
  }
}

CHECK_CASE(SettingsFormDrawsItsLabelsAndFrame) {
  // Text colours of the stored design, as 0x00RRGGBB.
  constexpr uint32_t kDialogBack = 0x004040;
  constexpr uint32_t kLogoText = 0xFFC080;
  constexpr uint32_t kLogoBack = 0x400040;   // the logo labels' back colour: never drawn
  constexpr uint32_t kContactText = 0xFFE0C0;

  const uint32_t windowText = testing::RgbOf(GetSysColor(COLOR_WINDOWTEXT));

  win32::Win32WindowSystem windows(GetModuleHandleA(nullptr));
  const rt::Handle form = windows.createForm(frmConfigDescription, {0, 0, 386, 421});
  rt::Handle frame = 0;
  for (const rt::ControlDescription& control : frmConfigDescription.controls) {
    const rt::PixelRect rect{control.left / 15, control.top / 15, control.width / 15,
                             control.height / 15};
    const rt::Handle container = control.container.empty() ? form : frame;
    const rt::Handle made = windows.createControl(container, control, rect);
    if (control.kind == rt::ControlKind::Frame) frame = made;
  }
  testing::Canvas canvas(386, 421);
  SendMessageA(ToHwnd(form), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  testing::Canvas frameCanvas(353, 105);
  SendMessageA(ToHwnd(frame), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(frameCanvas.dc()), PRF_CLIENT);

  auto count = [](const testing::Canvas& c, RECT area, uint32_t colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) n += c.rgb(x, y) == colour;
    return n;
  };
  struct Area {
    const char* name;
    const testing::Canvas* canvas;
    RECT box;
    uint32_t colour;
    bool present;
  };
  const Area areas[] = {
      {"Label8's text", &canvas, {32, 224, 353, 257}, kContactText, true},
      {"Label7's text", &canvas, {128, 128, 273, 169}, kLogoText, true},
      {"Label3's text", &canvas, {160, 16, 361, 49}, kLogoText, true},
      {"transparent labels draw no back colour", &canvas, {0, 0, 386, 421}, kLogoBack, false},
      {"dialog back colour below the labels", &canvas, {0, 0, 386, 421}, kDialogBack, true},
      {"frame caption", &frameCanvas, {8, 0, 80, 13}, kLogoText, true},
      {"Label6 in the frame", &frameCanvas, {24, 16, 337, 97}, windowText, true},
  };
  for (const Area& area : areas) {
    check::Row name(area.name);
    CHECK_EQ(count(*area.canvas, area.box, area.colour) > 0, area.present);
  }
  windows.destroyForm(form);
}
