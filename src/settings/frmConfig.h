// The settings dialog: the screen saver has nothing to set, so it shows who
// made it and closes; closing it ends the program.
#pragma once

#include "runtime/form.h"

class frmConfigForm : public rt::Form {
 public:
  frmConfigForm();

  rt::Frame& Frame1 = control<rt::Frame>("Frame1");
  rt::Label& Label6 = control<rt::Label>("Label6");
  rt::CommandButton& Command2 = control<rt::CommandButton>("Command2");
  rt::CommandButton& Command1 = control<rt::CommandButton>("Command1");
  rt::Label& Label8 = control<rt::Label>("Label8");
  rt::Label& Label7 = control<rt::Label>("Label7");
  rt::Label& Label3 = control<rt::Label>("Label3");
  rt::Label& Label2 = control<rt::Label>("Label2");
  rt::Label& Label1 = control<rt::Label>("Label1");

  // The events this form answers.
  void Form_Load() override;
  void Form_Unload(rt::Integer& Cancel) override;
  void Command1_Click();
  void Command2_Click();
};

extern const rt::FormDescription frmConfigDescription;

frmConfigForm& frmConfig();
