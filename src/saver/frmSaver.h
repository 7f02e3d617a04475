// The full-screen saver: a maximised topmost window with its background, the
// centred picture box and the five picture holders it steps through, left
// only through the system's password check.
#pragma once

#include <optional>

#include "runtime/form.h"

class frmSaverForm : public rt::Form {
 public:
  frmSaverForm();

  rt::PictureBox& picMain = control<rt::PictureBox>("picMain");
  rt::PictureBox& pic4 = control<rt::PictureBox>("pic4");
  rt::PictureBox& pic3 = control<rt::PictureBox>("pic3");
  rt::PictureBox& pic2 = control<rt::PictureBox>("pic2");
  rt::PictureBox& pic1 = control<rt::PictureBox>("pic1");
  rt::PictureBox& pic0 = control<rt::PictureBox>("pic0");
  rt::Timer& Timer1 = control<rt::Timer>("Timer1");

  rt::Integer ExitRequested = rt::False;
  rt::Integer OrigCursorCount = 0;
  std::optional<rt::Single> MouseStart;  // empty until a movement is recorded

  // The events this form answers.
  void Form_Load() override;
  void Form_QueryUnload(rt::Integer& Cancel, rt::Integer UnloadMode) override;
  void Form_Unload(rt::Integer& Cancel) override;
  void Form_Click() override;
  void Form_KeyDown(rt::Integer& KeyCode, rt::Integer& Shift) override;
  void Form_MouseMove(rt::Integer& Button, rt::Integer& Shift, rt::Single& X,
                      rt::Single& Y) override;
  void Timer1_Timer();

 private:
  // The password check, in its two halves: a movement forgets its recorded
  // position between them.
  rt::Integer AskPassword(rt::Handle window);
  void ActOnAnswer(rt::Integer answer);
};

extern const rt::FormDescription frmSaverDescription;

frmSaverForm& frmSaver();
