/*
 * Drives modStartup::Main through a table of command lines. Each row records which forms load,
 * whether PwdChangePasswordA is called and for which handle, whether End runs or Main returns, and
 * whether the screen-saver-running flag stays set. The further tests cover the password path alone
 * and beside a running copy, failed window creation, a missing password library, and settings
 * combined with a preview host. They also cover HandleField, which reads a handle after the first
 * three characters. Each case installs only the scripted steps its run needs, because scriptDone
 * later requires every step to have been consumed.
 */
#include "program_fixture.h"
#include "startup/modStartup.h"

namespace {

using fake::Call;

// This is how a case lets its run finish: no input, a key to the saver answered by password reply
// 1, or a click on OK in the settings dialog.
enum class Closing { Nothing, SaverKeyAnswered1, SettingsOk };

struct MainCase {
  const char* line;
  bool anotherCopy;
  Closing closing;
  std::vector<std::string> forms;  // loaded, in order
  std::optional<rt::Long> passwordChangeFor;
  bool ends;         // End was called (else Main returned and the runtime ended)
  bool flagLeftSet;  // the screen-saver-running flag after the program
};

class MainTable : public fake::ProgramTest {};

TEST_F(MainTable, EachLineRunsWhatItAsksForAndEndsAsItShould) {
  constexpr rt::Handle kForeground = 7777;
  // The "/pc65544" row must name the fake desktop window, so a changed constant fails the build
  // and never silently changes what that row tests.
  static_assert(fake::FakeSystem::kDesktopWindow == 65544, "the desktop's row below names it");
  // The rows show several things. "/S" and "-s" behave like "/s", but "/A 540" loads nothing and
  // returns without End. "/a540" yields handle 40, and "4294967295" wraps to -1. "/a" with no
  // usable handle falls back to the foreground window. Beside another copy, every row that would
  // show a form loads none, calls End and leaves the flag set.
  const MainCase cases[] = {
      {"/s", false, Closing::SaverKeyAnswered1, {"frmSaver"}, {}, true, false},
      {"/S", false, Closing::SaverKeyAnswered1, {"frmSaver"}, {}, true, false},
      {"-s", false, Closing::SaverKeyAnswered1, {"frmSaver"}, {}, true, false},
      {"/s /c /p 540", false, Closing::SaverKeyAnswered1, {"frmSaver"}, {}, true, false},
      {"/A 540", false, Closing::Nothing, {}, {}, false, false},
      {"/a 540", false, Closing::Nothing, {}, 540, true, false},
      {"/a:540", false, Closing::Nothing, {}, 540, true, false},
      {"/a540", false, Closing::Nothing, {}, 40, true, false},
      {"/a 4294967295", false, Closing::Nothing, {}, -1, true, false},
      {"/a 540", true, Closing::Nothing, {}, 540, true, true},
      {"/a", true, Closing::Nothing, {}, kForeground, true, true},
      {"/a", false, Closing::Nothing, {}, kForeground, true, false},
      {"/a junk", false, Closing::Nothing, {}, kForeground, true, false},
      {"/a /s", false, Closing::Nothing, {}, kForeground, true, false},
      {"/c:540", false, Closing::SettingsOk, {"frmConfig"}, {}, true, false},
      {"/c", false, Closing::SettingsOk, {"frmConfig"}, {}, true, false},
      // With the dialog up, a preview without a usable host leaves it up.
      {"/c /p junk", false, Closing::SettingsOk, {"frmConfig"}, {}, true, false},
      {"/p 540 /c", false, Closing::SettingsOk, {"frmConfig"}, {}, true, false},
      {"/p 0x21c", false, Closing::SettingsOk, {"frmConfig"}, {}, true, false},
      {"/pc65544", false, Closing::SettingsOk, {"frmConfig"}, {}, true, false},  // the desktop
      {"", false, Closing::SettingsOk, {"frmConfig"}, {}, true, false},
      {"/x", false, Closing::Nothing, {}, {}, false, false},
      {"testing", false, Closing::SaverKeyAnswered1, {"frmSaver"}, {}, true, false},
      {"/s", true, Closing::Nothing, {}, {}, true, true},
      {"/c", true, Closing::Nothing, {}, {}, true, true},
      {"", true, Closing::Nothing, {}, {}, true, true},
      {"/p 540", true, Closing::Nothing, {}, {}, true, true},
  };

  for (const MainCase& c : cases) {
    SCOPED_TRACE(std::string("line \"") + c.line + "\"" + (c.anotherCopy ? ", second copy" : ""));
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = c.line;
    system.anotherCopyRunning = c.anotherCopy;
    system.foregroundWindow = kForeground;
    // Rows that load no form get no script. If such a run pumped messages, the scriptDone check
    // would catch it.
    if (c.closing == Closing::SaverKeyAnswered1) {
      system.passwordAnswers = {1};
      system.script({keyTo("frmSaver")});
    } else if (c.closing == Closing::SettingsOk) {
      system.script({clickOn("Command1")});
    }

    const fake::RunResult result = fake::RunProgram(system, modStartup::Main);

    EXPECT_EQ(system.formsCreated(), c.forms);
    ASSERT_FALSE(system.calls().empty());
    // Every run, including a second copy, first sets the flag with SystemParametersInfoA(97, -1,
    // 0, 0).
    EXPECT_EQ(system.calls().front(), (Call{"SystemParametersInfoA", {97, -1, 0, 0}}));
    const auto changes = system.callsTo("PwdChangePasswordA");
    if (c.passwordChangeFor) {
      ASSERT_EQ(changes.size(), 1u);
      // The expected arguments are the parsed handle, two zeros and the "SCRSAVE" text.
      EXPECT_EQ(changes[0], (Call{"PwdChangePasswordA", {*c.passwordChangeFor, 0, 0}, "SCRSAVE"}));
    } else {
      EXPECT_TRUE(changes.empty());
    }
    EXPECT_EQ(result.ended, c.ends);
    // Exactly one of ended and returned must hold, and a returning Main must exit with 0.
    EXPECT_EQ(result.returned, !c.ends);
    if (result.returned) EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(system.screenSaverRunning(), c.flagLeftSet);
    EXPECT_TRUE(system.scriptDone());
  }
}

TEST_F(MainTable, PasswordChangeCallsTheServiceThenEndsBeforeAnyOtherTest) {
  for (const bool anotherCopy : {false, true}) {
    SCOPED_TRACE(anotherCopy ? "beside a running copy" : "alone");
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = "/a 540";
    system.anotherCopyRunning = anotherCopy;
    const auto result = fake::RunProgram(system, modStartup::Main);
    EXPECT_TRUE(result.ended);
    std::vector<Call> expected{{"SystemParametersInfoA", {97, -1, 0, 0}},
                               {"PwdChangePasswordA", {540, 0, 0}, "SCRSAVE"}};
    // Beside a running copy the flag is that copy's, and stays set.
    if (!anotherCopy) expected.push_back({"SystemParametersInfoA", {97, 0, 0, 0}});
    EXPECT_TRUE(fake::CallsMatch(system.calls(), expected));
  }
}

TEST_F(MainTable, AWindowThatCannotBeMadeClearsTheFlagOnTheWayOut) {
  for (const char* line : {"/s", "/c", ""}) {
    SCOPED_TRACE(line);
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = line;
    system.windowCreationFails = true;
    const auto result =
        fake::RunProgram(system, modStartup::Main, modStartup::ClearFlagAfterFailure);
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(system.screenSaverRunning());
  }
}

TEST_F(MainTable, PasswordChangeWithoutMprStillEndsQuietly) {
  system.commandLineText = "/a 540";
  // Without mpr the password path still ends through End, loads no form and clears the flag.
  system.mprPresent = false;
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  EXPECT_TRUE(system.formsCreated().empty());
  EXPECT_FALSE(system.screenSaverRunning());
}

TEST_F(MainTable, SecondCopyLeavesTheRunningCopysFlagAlone) {
  system.commandLineText = "/s";
  system.anotherCopyRunning = true;
  fake::RunProgram(system, modStartup::Main);
  // The call list must hold only the initial set, so the running copy's flag is never cleared.
  EXPECT_TRUE(fake::CallsMatch(system.calls(), {{"SystemParametersInfoA", {97, -1, 0, 0}}}));
}

TEST_F(MainTable, SettingsAndPreviewTogetherShowTheDialogThenThePreview) {
  // The host is created visible. "/pc" followed by its handle shows the dialog and then the
  // preview, whose Picture1 must be reparented onto the host.
  const rt::Handle host = system.addHostWindow(true);
  system.commandLineText = "/pc" + std::to_string(host);
  // The preview's loop serves the dialog: its OK ends the program.
  system.script({});
  system.script({clickOn("Command1")});
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(system.formsCreated(), (std::vector<std::string>{"frmConfig", "frmPreview"}));
  EXPECT_EQ(system.window(handleOf("Picture1"))->parent, host);
  EXPECT_FALSE(system.screenSaverRunning());
}

TEST_F(MainTable, SettingsAndPreviewTogetherEndWhenTheHostHides) {
  const rt::Handle host = system.addHostWindow(true);
  // "cp " has no slash, yet it still selects both the settings dialog and the preview. Hiding the
  // host during the first pump ends the program while frmConfig still exists.
  system.commandLineText = "cp " + std::to_string(host);
  system.script({[&] { system.hideWindow(host); }});
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  EXPECT_NE(system.windowNamed("frmConfig"), nullptr);
  EXPECT_FALSE(system.screenSaverRunning());
}

// The first three characters are dropped whatever they are, and the rest is read as a handle. That
// is why "/a540" gives 40, why spaces around the number are allowed, and why "", "/p" or junk give
// no handle.
TEST(HandleField, SkipsTheFirstThreeCharactersWhateverTheyAre) {
  const std::pair<const char*, std::optional<rt::Long>> cases[] = {
      {"/a 540", 540}, {"/a:540", 540}, {"/a540", 40}, {"/p 4294967295", -1},
      {"/p  540 ", 540}, {"/p", std::nullopt}, {"/p ", std::nullopt}, {"", std::nullopt},
      {"/p junk", std::nullopt}, {"/p -12", -12},
  };
  for (const auto& [line, handle] : cases) {
    EXPECT_EQ(modStartup::HandleField(line), handle) << '"' << line << '"';
  }
}

}  // namespace
