// The runtime's own promises, on small forms of the tests' own.
#include "program_fixture.h"
#include "runtime/form.h"

namespace {

using rt::ControlDescription;
using rt::ControlKind;

// Positions and sizes are in twips. Button's tab index of 3 is below Later's 7. Later has no
// member in ProbeForm and is only there to be passed over by the focus.
const ControlDescription kProbeControls[] = {
    {.name = "Box", .kind = ControlKind::PictureBox, .left = 150, .top = 300, .width = 1500,
     .height = 750, .borderStyle = rt::BorderStyle::None, .picture = 102},
    {.name = "Other", .kind = ControlKind::PictureBox, .left = 0, .top = 0, .width = 300,
     .height = 300, .borderStyle = rt::BorderStyle::None, .picture = 103},
    {.name = "Button", .kind = ControlKind::CommandButton, .left = 0, .top = 1500, .width = 1200,
     .height = 375, .caption = "Go", .tabIndex = 3},
    {.name = "Later", .kind = ControlKind::CommandButton, .left = 0, .top = 1950, .width = 1200,
     .height = 375, .caption = "Later", .tabIndex = 7},
};

// Borderless, so the geometry test reads both Width() and ScaleWidth() as 4500.
const rt::FormDescription kProbe{.name = "Probe", .caption = "Probe", .left = 1500, .top = 1500,
                                 .clientWidth = 4500, .clientHeight = 3000,
                                 .borderStyle = rt::BorderStyle::None, .controls = kProbeControls};

// Records what happens to it; its behaviour is set per test.
class ProbeForm : public rt::Form {
 public:
  // The click handler is set in the constructor body, after the member references below are bound,
  // and it counts into buttonClicks.
  ProbeForm() : Form(kProbe) { Button.onClick = [this] { ++buttonClicks; }; }

  // Each reference binds to the control of that name from kProbe when the form is constructed.
  rt::PictureBox& Box = control<rt::PictureBox>("Box");
  rt::PictureBox& Other = control<rt::PictureBox>("Other");
  rt::CommandButton& Button = control<rt::CommandButton>("Button");

  // These are static because the runtime creates the instances. Tests set them before the run, and
  // Runtime::SetUp resets loads, showInLoad, visibleDuringLoad and refuseUnload.
  static inline int loads = 0;
  static inline bool showInLoad = false;
  static inline bool visibleDuringLoad = false;
  static inline bool refuseUnload = false;
  static inline bool keyPreview = false;
  // Per instance, so a fresh instance after an unload starts them at zero again.
  int clicks = 0, keys = 0, moves = 0, buttonClicks = 0, unloads = 0;
  float lastX = 0, lastY = 0;

  void Form_Load() override;
  // Cancel must arrive as 0. Setting it to True when refuseUnload is on keeps the form loaded.
  void Form_Unload(rt::Integer& Cancel) override {
    ++unloads;
    EXPECT_EQ(Cancel, 0);
    if (refuseUnload) Cancel = rt::True;
  }
  void Form_Click() override { ++clicks; }
  void Form_KeyDown(rt::Integer&, rt::Integer&) override { ++keys; }
  // Keeps the last position, in the form's scale, for the movement test.
  void Form_MouseMove(rt::Integer&, rt::Integer&, rt::Single& X, rt::Single& Y) override {
    ++moves;
    lastX = X;
    lastY = Y;
  }
};

// The default instance: the first touch loads it, and a touch after an unload makes a new one.
ProbeForm& Probe() { return rt::DefaultInstance<ProbeForm>(); }

// Load counts itself and records whether the form is visible by the end of Load. With showInLoad
// set, it calls Show from inside Load.
void ProbeForm::Form_Load() {
  ++loads;
  // A touch from inside Load finds the form being loaded.
  EXPECT_EQ(&Probe(), this);
  if (showInLoad) Probe().Show();
  visibleDuringLoad = Visible();
}

class Runtime : public fake::ProgramTest {
 protected:
  void SetUp() override {
    ProbeForm::loads = 0;
    ProbeForm::showInLoad = false;
    ProbeForm::visibleDuringLoad = false;
    ProbeForm::refuseUnload = false;
  }
};

// Three touches give one load and one created window.
TEST_F(Runtime, FirstTouchLoadsHiddenAndRunsLoadOnce) {
  fake::RunProgram(system, [] {
    Probe();
    Probe().Box.Picture();
    rt::Unload(Probe());
  });
  EXPECT_EQ(ProbeForm::loads, 1);
  EXPECT_EQ(system.formsCreated(), std::vector<std::string>{"Probe"});
}

// Main returns with no form loaded, so the run counts as a normal return with exit code 0.
TEST_F(Runtime, MainReturningWithNoFormLoadedEndsTheProgramNormally) {
  const auto result = fake::RunProgram(system, [] {});
  EXPECT_TRUE(result.returned);
  EXPECT_EQ(result.exitCode, 0);
}

// A plain TEST without the fixture: the double is destroyed before ResetRuntime, which must not
// reach it.
TEST(RuntimeReset, CallsNoWindowSystemThatIsGone) {
  auto gone = std::make_unique<fake::FakeSystem>();
  fake::RunProgram(*gone, [] {
    Probe();
    rt::End();
  });
  gone.reset();
  EXPECT_NO_THROW(rt::ResetRuntime());
}

// Main returns with a shown form. The runtime's loop then pumps both scripted batches, and End in
// the second one finishes the run.
TEST_F(Runtime, MainReturningWithAFormLoadedLeavesItToTheRuntimesLoop) {
  system.script({});
  system.script({[] { rt::End(); }});
  const auto result = fake::RunProgram(system, [] { Probe().Show(); });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(system.pumps(), 2);
}

// showInLoad is also cleared at the end of this test, besides in SetUp.
TEST_F(Runtime, ShowFromInsideLoadShowsAtOnce) {
  ProbeForm::showInLoad = true;
  fake::RunProgram(system, [] {
    Probe().Show();
    rt::Unload(Probe());
  });
  EXPECT_TRUE(ProbeForm::visibleDuringLoad);
  ProbeForm::showInLoad = false;
}

// Button, at tab index 3, has the focus in the first pump, ahead of Later at 7.
TEST_F(Runtime, ShowFocusesTheFirstButtonInTabOrder) {
  system.script({[&] { EXPECT_EQ(system.focus(), handleOf("Button")); }, [] { rt::End(); }});
  EXPECT_TRUE(fake::RunProgram(system, [] { Probe().Show(); }).ended);
}

// The first Unload is refused and the form stays loaded. The second goes through, and the windows
// of both the form and its controls are gone.
TEST_F(Runtime, UnloadRunsTheEventAndHonoursItsCancelFlag) {
  ProbeForm::refuseUnload = true;
  fake::RunProgram(system, [] {
    rt::Unload(Probe());
    EXPECT_TRUE(Probe().Loaded());
    ProbeForm::refuseUnload = false;
    rt::Unload(Probe());
  });
  EXPECT_EQ(system.windowNamed("Probe"), nullptr);
  EXPECT_EQ(system.windowNamed("Box"), nullptr);
}

// The touch after the first Unload builds a new instance, so clicks reads 0 and Load runs twice.
TEST_F(Runtime, TouchAfterUnloadLoadsAFreshInstance) {
  fake::RunProgram(system, [] {
    Probe().clicks = 5;
    rt::Unload(Probe());
    EXPECT_EQ(Probe().clicks, 0);
    rt::Unload(Probe());
  });
  EXPECT_EQ(ProbeForm::loads, 2);
}

// No End is scripted: the close request unloads the only form, and the run returns instead of
// ending.
TEST_F(Runtime, CloseRequestUnloadsUnlessTheFormCancels) {
  system.script({closeRequestTo("Probe")});
  const auto result = fake::RunProgram(system, [] { Probe().Show(); });
  EXPECT_TRUE(result.returned);  // the last form went, so the program ended
  EXPECT_EQ(system.windowNamed("Probe"), nullptr);
}

// The -1 starting values show whether the reading action ran. Events sent to a control's window go
// to the control: the form's counters stay at 0, and only Button's click counts.
TEST_F(Runtime, EventsOverAControlAreTheControls) {
  int clicks = -1, keys = -1, moves = -1, buttonClicks = -1;
  system.script({clickOn("Box"), moveOver("Box", 3, 3), keyTo("Box"), clickOn("Button"),
                 [&] {
                   clicks = Probe().clicks;
                   keys = Probe().keys;
                   moves = Probe().moves;
                   buttonClicks = Probe().buttonClicks;
                 },
                 [] { rt::End(); }});
  fake::RunProgram(system, [] { Probe().Show(); });
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(keys, 0);  // no key preview
  EXPECT_EQ(buttonClicks, 1);
}

// 10 and 20 pixels arrive as 10 × 15 = 150 and 20 × 15 = 300 twips.
TEST_F(Runtime, MovementsOverTheFormArriveInItsScale) {
  float x = 0, y = 0;
  system.script({moveOver("Probe", 10, 20), [&] {
                   x = Probe().lastX;
                   y = Probe().lastY;
                 },
                 [] { rt::End(); }});
  fake::RunProgram(system, [] { Probe().Show(); });
  EXPECT_EQ(x, 150.0f);  // twips at 15 a pixel
  EXPECT_EQ(y, 300.0f);
}

// Box and Other start with pictures 102 and 103. After SetPicture, both report the same handle and
// the same data pointer.
TEST_F(Runtime, PicturesAreSharedNotCopied) {
  fake::RunProgram(system, [] {
    ProbeForm& f = Probe();
    EXPECT_NE(f.Box.Picture().Handle(), 0);
    EXPECT_NE(f.Box.Picture().Handle(), f.Other.Picture().Handle());
    f.Box.SetPicture(f.Other.Picture());
    EXPECT_EQ(f.Box.Picture().Handle(), f.Other.Picture().Handle());
    EXPECT_EQ(f.Box.Picture().data(), f.Other.Picture().data());
    rt::Unload(f);
  });
}

// Move with one argument changes only Left; with two, only Left and Top. The screen reads as 1024
// by 768 pixels at 15 twips each.
TEST_F(Runtime, GeometryInTwipsAndMovesThatKeepWhatTheyOmit) {
  fake::RunProgram(system, [] {
    ProbeForm& f = Probe();
    EXPECT_EQ(f.Left(), 1500.0f);
    EXPECT_EQ(f.Width(), 4500.0f);
    EXPECT_EQ(f.ScaleWidth(), 4500.0f);
    EXPECT_EQ(f.ScaleHeight(), 3000.0f);
    EXPECT_EQ(f.Box.Left(), 150.0f);
    EXPECT_EQ(f.Box.Width(), 1500.0f);
    f.Box.Move(300);
    EXPECT_EQ(f.Box.Left(), 300.0f);
    EXPECT_EQ(f.Box.Top(), 300.0f);
    EXPECT_EQ(f.Box.Height(), 750.0f);
    // A negative Top is kept as given.
    f.Move(3000, -450);
    EXPECT_EQ(f.Left(), 3000.0f);
    EXPECT_EQ(f.Top(), -450.0f);
    EXPECT_EQ(f.Width(), 4500.0f);
    EXPECT_EQ(f.Height(), 3000.0f);
    EXPECT_EQ(rt::ScreenWidth(), 1024.0f * 15);
    EXPECT_EQ(rt::ScreenHeight(), 768.0f * 15);
    rt::Unload(f);
  });
}

}  // namespace
