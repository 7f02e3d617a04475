#include "saver/frmSaver.h"

#include "resource_ids.h"
#include "runtime/app.h"
#include "runtime/system.h"
#include "saver/saver_geometry.h"

using namespace rt;

namespace {

constexpr ControlDescription Holder(std::string_view name, int32_t left, int32_t picture,
                                    int16_t tabIndex) {
  return {.name = name,
          .kind = ControlKind::PictureBox,
          .left = left, .top = 7200, .width = 1215, .height = 495,
          .visible = false,
          .picture = picture,
          .tabIndex = tabIndex};
}

const ControlDescription kControls[] = {
    {.name = "picMain",
     .kind = ControlKind::PictureBox,
     .left = 2040, .top = 1080, .width = 7710, .height = 5790,
     .foreColor = 0x80000008,
     .backColor = 0x80000005,
     .visible = false,
     .borderStyle = BorderStyle::FixedSingle,
     .appearance = Appearance::Flat,
     .autoSize = false,
     .autoRedraw = true,
     .tabIndex = 5},
    Holder("pic4", 7080, IDB_SAVER_PICTURE4, 4),
    Holder("pic3", 5400, IDB_SAVER_PICTURE3, 3),
    Holder("pic2", 3720, IDB_SAVER_PICTURE2, 2),
    Holder("pic1", 2160, IDB_SAVER_PICTURE1, 1),
    Holder("pic0", 600, IDB_SAVER_PICTURE0, 0),
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 40000, .enabled = true},
};

}  // namespace

const FormDescription frmSaverDescription{
    .name = "frmSaver",
    .caption = "Form1",
    .left = 1170, .top = 1650, .clientWidth = 9480, .clientHeight = 6795,
    .borderStyle = BorderStyle::None,
    .controlBox = false,
    .minButton = false,
    .maxButton = false,
    .showInTaskbar = false,
    .backColor = 0x00000000,
    .autoRedraw = false,
    .windowState = WindowState::Maximized,
    .scaleMode = ScaleMode::Pixels,
    .picture = IDB_SAVER_BACKGROUND,
    .icon = IDI_PROGRAM,
    .visible = false,
    .keyPreview = true,
    .controls = kControls,
};

frmSaverForm::frmSaverForm() : Form(frmSaverDescription) {
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

frmSaverForm& frmSaver() { return DefaultInstance<frmSaverForm>(); }

void frmSaverForm::Form_Load() {
  frmSaver().Show();

  picMain.SetPicture(pic0.Picture());

  const Single scaleWidth = frmSaver().ScaleWidth();
  const Single boxWidth = picMain.Width();
  const Single scaleHeight = frmSaver().ScaleHeight();
  const Single boxHeight = picMain.Height();
  picMain.Move(saver::CentredStart(scaleWidth, boxWidth), saver::CentredStart(scaleHeight, boxHeight));
  picMain.SetVisible(true);

  SetWindowPos(hWnd(), kHwndTopmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);

  // Hide the pointer, whatever its display count: first note the count found
  // here, then go below -1, come back to 0 and step once down, to -1.
  OrigCursorCount = static_cast<Integer>(ShowCursor(False) + 1);
  while (ShowCursor(False) >= -1) {
  }
  while (ShowCursor(True) <= -1) {
  }
  ShowCursor(False);

  // Sleep while nothing is pending; the flag is still seen at the end of the
  // very pump in which the password check set it.
  DoEvents();
  while (ExitRequested != True) {
    WaitForEvents();
    DoEvents();
  }
  Unload(*this);
}

Integer frmSaverForm::AskPassword(Handle window) {
  ShowCursor(True);
  return VerifyScreenSavePwd(window);
}

void frmSaverForm::ActOnAnswer(Integer answer) {
  if (answer == 0) {
    ExitRequested = False;
    ShowCursor(False);
  }
  // Its own test, not the other branch: an answer below 0 changes nothing.
  if (answer >= 1) ExitRequested = True;
}

void frmSaverForm::Form_Click() { ActOnAnswer(AskPassword(hWnd())); }

void frmSaverForm::Form_KeyDown(Integer& /*KeyCode*/, Integer& /*Shift*/) {
  ActOnAnswer(AskPassword(frmSaver().hWnd()));
}

void frmSaverForm::Form_MouseMove(Integer& /*Button*/, Integer& /*Shift*/, Single& X,
                                  Single& /*Y*/) {
  if (!MouseStart) {
    MouseStart = X;
    return;
  }
  if (!saver::MovedLeftOf(*MouseStart, X)) return;

  const Integer answer = AskPassword(hWnd());
  MouseStart.reset();
  ActOnAnswer(answer);
}

void frmSaverForm::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  // Alt+F4, the window menu or another program's WM_CLOSE must not get past
  // the password: a close request is one more way into the check.
  if (UnloadMode == vbFormControlMenu) {
    Cancel = True;
    ActOnAnswer(AskPassword(frmSaver().hWnd()));
  }
}

void frmSaverForm::Form_Unload(Integer& /*Cancel*/) {
  SystemParametersInfoA(kSpiSetScreenSaverRunning, 0, 0, 0);
  // The count ends one above the one found at load, as it always has.
  while (ShowCursor(False) >= OrigCursorCount) {
  }
  while (ShowCursor(True) <= OrigCursorCount) {
  }
  End();
}

void frmSaverForm::Timer1_Timer() {
  // The place in the cycle is whichever holder's picture picMain shares.
  const Long current = picMain.Picture().Handle();
  if (current == pic4.Picture().Handle()) {
    picMain.SetPicture(pic0.Picture());
  } else if (current == pic3.Picture().Handle()) {
    picMain.SetPicture(pic4.Picture());
  } else if (current == pic2.Picture().Handle()) {
    picMain.SetPicture(pic3.Picture());
  } else if (current == pic1.Picture().Handle()) {
    picMain.SetPicture(pic2.Picture());
  } else if (current == pic0.Picture().Handle()) {
    picMain.SetPicture(pic1.Picture());
  }
}
