/*
 * Checks the settings dialog: how the centring helper rounds, where loading the dialog places it
 * for several screen sizes, that every way of closing it ends the program and clears the running
 * flag, and where keyboard focus lands. The Settings fixture starts each test with the command
 * line "/c". The table tests reset the runtime and rebuild the fake system for every case, so no
 * script or window state carries over from the previous case.
 */
#include "program_fixture.h"
#include "settings/frmConfig.h"
#include "settings/placement.h"
#include "startup/modStartup.h"

namespace {

// The rows show that screen minus window is first rounded to a whole number with halves going to
// even (2684.5 to 2684, 2685.5 to 2686, -2.5 to -2, -3.5 to -4). That number is then halved with
// truncation toward zero (2295 to 1147, -945 to -472, -5 to -2).
TEST(SettingsPlacement, RoundsHalvesToEvenThenHalvesTowardZero) {
  const struct {
    float screen, window;
    rt::Long offset;
  } cases[] = {
      {12000, 5880, 3060},  {9000, 6705, 1147},   {7680, 5880, 900},    {5760, 6705, -472},
      {100, 105, -2},       {6705, 6705, 0},      {2684.5f, 0, 1342},   {2685.5f, 0, 1343},
      {0, 2.5f, -1},        {0, 3.5f, -2},        {115200, 5880, 54660}, {64800, 6705, 29047},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings::CentredOffset(c.screen, c.window), c.offset) << c.screen << " - " << c.window;
  }
}

class Settings : public fake::ProgramTest {
 protected:
  void SetUp() override { system.commandLineText = "/c"; }
};

// Screens are given in pixels, and the case comments show 800 pixels as 12000 twips, which is 15
// twips per pixel. For 512 x 384, the offsets are (7680-5880)/2 = 900 twips, which is 60 pixels,
// and -945 halved to -472 twips, which is -31 pixels.
TEST_F(Settings, LoadCentresTheWholeWindowAndKeepsItsSize) {
  const struct {
    rt::PixelSize screen;
    rt::PixelRect dialog;
  } cases[] = {
      // 12000 x 9000 twips: offsets 3060, 1147 twips.
      {{800, 600}, {204, 76, 392, 447}},
      // 7680 x 5760 twips: the top lies above the screen's edge.
      {{512, 384}, {60, -31, 392, 447}},
      {{392, 447}, {0, 0, 392, 447}},
      {{7680, 4320}, {3644, 1936, 392, 447}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.width);
    rt::ResetRuntime();
    // A fresh FakeSystem drops the "/c" that SetUp put in place, so the next line sets it again.
    system = fake::FakeSystem{};
    system.commandLineText = "/c";
    system.screen = c.screen;
    rt::PixelRect seen;
    bool visible = false;
    // The first pump records the dialog's rectangle and visibility while the form is live. The
    // click on Command1 then lets the run finish.
    system.script({[&] {
      seen = system.window(handleOf("frmConfig"))->rect;
      visible = system.window(handleOf("frmConfig"))->visible;
    }, clickOn("Command1")});
    fake::RunProgram(system, modStartup::Main);
    EXPECT_EQ(seen, c.dialog);
    EXPECT_TRUE(visible);
  }
}

// An empty command line opens the dialog. Each closer must leave only the flag being set to -1 at
// start and cleared to 0 on exit.
TEST_F(Settings, EveryWayOfClosingEndsTheProgramThroughUnload) {
  const char* closers[] = {"Command1", "Command2", "close box"};
  for (const char* closer : closers) {
    SCOPED_TRACE(closer);
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = "";
    system.script({std::string(closer) == "close box" ? closeRequestTo("frmConfig") : clickOn(closer)});
    const auto result = fake::RunProgram(system, modStartup::Main);
    EXPECT_TRUE(result.ended);
    EXPECT_FALSE(system.screenSaverRunning());
    EXPECT_TRUE(fake::CallsMatch(system.calls(), {{"SystemParametersInfoA", {97, -1, 0, 0}},
                                                  {"SystemParametersInfoA", {97, 0, 0, 0}}}));
  }
}

TEST_F(Settings, FocusStartsOnOkAndKeysOnTheDialogDoNothing) {
  rt::Handle focused = 0;
  // During the first pump, escape goes to the form and enter goes to Command1. Only the second
  // pump's click on Command2 closes the dialog.
  system.script({[&] { focused = system.focus(); }, keyTo("frmConfig", 27), keyTo("Command1", 13)});
  system.script({clickOn("Command2")});
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(focused, handleOf("Command1"));
  EXPECT_EQ(system.pumps(), 2);  // still open after the keys
}

}  // namespace
