/*
 * Tests the screen saver path of modStartup::Main, run with /s against the test double. It covers
 * loading the saver form, hiding the pointer, centring the picture, password checks on keys,
 * clicks, leftward movements and close requests, and the timer that cycles the pictures. Each test
 * scripts pump batches, queues the password answers that are taken in call order, and usually ends
 * with scriptExit so the run finishes. Snapshot actions copy frmSaver's state and the double's
 * counters in the middle of a pump.
 */
#include "program_fixture.h"
#include "saver/frmSaver.h"
#include "saver/saver_geometry.h"
#include "startup/modStartup.h"

namespace {

using fake::Call;

// Fixture for tests that start Main in saver mode.
class Saver : public fake::ProgramTest {
 protected:
  // Tests that rebuild the double set "/s" again themselves.
  void SetUp() override { system.commandLineText = "/s"; }

  // Ends the saver: a key answered 1.
  void scriptExit() {
    // The 1 is appended after any answers the test queued, so the last check, the one the scripted
    // key starts, gets it.
    system.passwordAnswers.push_back(1);
    system.script({keyTo("frmSaver")});
  }

  fake::RunResult run() { return fake::RunProgram(system, modStartup::Main); }

  // Returns the arguments of up to count ShowCursor calls, starting at call number from, and fewer
  // if the record is shorter.
  std::vector<int64_t> showCursorArgs(size_t from, size_t count) const {
    const auto calls = system.callsTo("ShowCursor");
    std::vector<int64_t> args;
    for (size_t i = from; i < from + count && i < calls.size(); ++i) args.push_back(calls[i].args[0]);
    return args;
  }

  // What the saver looks like in the middle of a pump.
  struct Snapshot {
    // -1 after an answer that ends the saver, 0 otherwise, as the password table shows.
    int16_t exitRequested = 0;
    int32_t cursorCount = 0;
    // The recorded horizontal start of a movement, empty when none is held.
    std::optional<float> mouseStart;
    int32_t passwordChecks = 0;
  };
  using FakeSystemAction = fake::FakeSystem::Action;
  // The snapshot is captured by reference, so it must outlive the run that fills it.
  FakeSystemAction snapshotInto(Snapshot& snapshot) {
    return [&snapshot, this] {
      snapshot.exitRequested = frmSaver().ExitRequested;
      snapshot.cursorCount = system.cursorCount;
      snapshot.mouseStart = frmSaver().MouseStart;
      snapshot.passwordChecks = static_cast<int32_t>(system.callsTo("VerifyScreenSavePwd").size());
    };
  }
};

// The first three calls belong to the load: the SystemParametersInfoA call that unload undoes, the
// form placed topmost, and the first hide.
TEST_F(Saver, LoadShowsTheWindowCentresThePictureMakesItTopmostAndHidesThePointer) {
  rt::Handle window = 0;
  int32_t countInLoop = 99;
  system.script({[&] {
    window = handleOf("frmSaver");
    countInLoop = system.cursorCount;
  }});
  scriptExit();

  const auto result = run();

  EXPECT_TRUE(result.ended);
  const fake::Window& form = *system.window(window);
  EXPECT_TRUE(form.visible);
  EXPECT_TRUE(form.maximized);
  EXPECT_TRUE(form.topmost);
  const fake::Window& picMain = *system.window(handleOf("picMain"));
  EXPECT_TRUE(picMain.visible);
  // On the 1024 by 768 screen: (1024 − 514) / 2 = 255 and (768 − 386) / 2 = 191.
  EXPECT_EQ(picMain.rect, (rt::PixelRect{255, 191, 514, 386}));
  // picMain starts with pic0's picture, shared by handle.
  EXPECT_EQ(picMain.picture.Handle(), system.window(handleOf("pic0"))->picture.Handle());
  for (const char* holder : {"pic0", "pic1", "pic2", "pic3", "pic4"}) {
    EXPECT_FALSE(system.window(handleOf(holder))->visible) << holder;
  }
  // Read in the first pump: Load has already hidden the pointer down to -1.
  EXPECT_EQ(countInLoop, -1);
  EXPECT_TRUE(fake::CallsMatch(
      {system.calls().begin(), system.calls().begin() + 3},
      {{"SystemParametersInfoA", {97, -1, 0, 0}},
       {"SetWindowPos", {window, -1, 0, 0, 0, 0, 3}},
       {"ShowCursor", {0}}}));
}

TEST_F(Saver, StepsOfHidingThePointerForEachCountFoundAtLoad) {
  struct Case {
    int32_t countAtLoad;
    std::vector<int64_t> calls;  // 0 hides, -1 shows
    int16_t origCursorCount;
  };
  // Traced from 2: four hides reach -2, two shows bring it back to 0, and a last hide leaves -1.
  // Each start ends the load at -1.
  const Case cases[] = {
      {0, {0, 0, -1, -1, 0}, 0},
      {2, {0, 0, 0, 0, -1, -1, 0}, 2},
      {-1, {0, 0, -1, -1, -1, 0}, -1},
      {-3, {0, 0, -1, -1, -1, -1, -1, 0}, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countAtLoad);
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = "/s";
    system.cursorCount = c.countAtLoad;
    int32_t countInLoop = 99;
    system.script({[&] { countInLoop = system.cursorCount; }});
    scriptExit();
    run();
    // The extra -1 after the load's calls is the show before the check that scriptExit's key
    // starts.
    EXPECT_EQ(showCursorArgs(0, c.calls.size() + 1),
              [&] { auto expected = c.calls; expected.push_back(-1); return expected; }());
    EXPECT_EQ(frmSaver().OrigCursorCount, c.origCursorCount);
    EXPECT_EQ(countInLoop, -1);
  }
}

// CentredStart gives (screen − box) / 2 without rounding: (1025 − 514) / 2 = 255.5, and a 400-wide
// screen gives -57 for a wider box.
TEST(SaverCentring, KeepsTheHalfPixelOfAnOddDifference) {
  const struct {
    float width, height, left, top;
  } cases[] = {
      {1024, 768, 255, 191}, {800, 600, 143, 107}, {640, 480, 63, 47},
      {1280, 1024, 383, 319}, {400, 300, -57, -43}, {1025, 768, 255.5f, 191},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(saver::CentredStart(c.width, 514), c.left) << c.width;
    EXPECT_EQ(saver::CentredStart(c.height, 386), c.top) << c.height;
  }
}

// The window's pixel rect takes CentredStart's value after rounding, so the pixel cases below
// differ from the float ones only at 1025.
TEST_F(Saver, PictureBoxIsCentredOnTheWholeClientArea) {
  const struct {
    rt::PixelSize screen;
    rt::PixelRect box;
  } cases[] = {
      {{1024, 768}, {255, 191, 514, 386}}, {{800, 600}, {143, 107, 514, 386}},
      {{1280, 1024}, {383, 319, 514, 386}}, {{400, 300}, {-57, -43, 514, 386}},
      {{1025, 768}, {256, 191, 514, 386}},  // 255.5 goes to the even pixel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.width);
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = "/s";
    system.screen = c.screen;
    scriptExit();
    run();
    EXPECT_EQ(system.window(handleOf("picMain"))->rect, c.box);
  }
}

// An answer's low 16 bits, read signed, decide. Above zero ends the saver with the pointer at 0.
// Zero goes on with it hidden at -1. Below zero goes on with it shown at 0. 65537 is 65536 + 1.
TEST_F(Saver, PasswordAnswersDecideWhetherTheSaverGoesOn) {
  const struct {
    int32_t answer;
    int16_t exitRequested;
    int32_t cursorCount;
    bool goesOn;
  } cases[] = {
      {0, 0, -1, true},
      {1, -1, 0, false},
      {2, -1, 0, false},
      {-1, 0, 0, true},
      {65537, -1, 0, false},  // only the low 16 bits count
      {65535, 0, 0, true},    // ... read signed: -1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = "/s";
    Snapshot after;
    system.passwordAnswers.push_back(c.answer);
    system.script({keyTo("frmSaver"), snapshotInto(after)});
    // Runs that go on need scriptExit to finish, and they then record two checks instead of one.
    if (c.goesOn) scriptExit();
    const auto result = run();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(after.exitRequested, c.exitRequested);
    EXPECT_EQ(after.cursorCount, c.cursorCount);
    EXPECT_EQ(system.callsTo("VerifyScreenSavePwd").size(), c.goesOn ? 2u : 1u);
    EXPECT_FALSE(system.screenSaverRunning());
  }
}

TEST_F(Saver, CheckShowsThePointerThenAsksAboutTheSaverWindow) {
  system.passwordAnswers = {0, 0};
  system.script({keyTo("frmSaver"), clickOn("frmSaver")});
  scriptExit();
  run();
  const rt::Handle window = handleOf("frmSaver");
  // Each check passes the saver window's handle.
  for (const Call& call : system.callsTo("VerifyScreenSavePwd")) {
    EXPECT_EQ(call, (Call{"VerifyScreenSavePwd", {window}}));
  }
  // The password dialog needs the pointer: shown (count 0) before it asks.
  EXPECT_EQ(system.cursorCountsWhenAsked(), (std::vector<int32_t>{0, 0, 0}));
}

// The answers are taken in order: the key's check gets 1 and the click's gets 0. After both,
// ExitRequested reads 0, and the saver is still there a pump later.
TEST_F(Saver, TwoChecksInOnePumpAnswered1Then0LeaveTheSaverRunning) {
  Snapshot after;
  system.passwordAnswers = {1, 0};
  system.script({keyTo("frmSaver"), clickOn("frmSaver"), snapshotInto(after)});
  Snapshot later;
  system.script({snapshotInto(later)});
  scriptExit();
  const auto result = run();
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(after.exitRequested, 0);
  EXPECT_EQ(later.passwordChecks, 2);  // the saver was still there a pump later
}

// Each check shows the pointer once. After -1 it stays shown at 0. The next check goes to 1, and
// its 0 answer hides it back to 0.
TEST_F(Saver, AnswerBelowZeroLeavesThePointerShownForLaterChecks) {
  Snapshot afterNegative, afterZero;
  system.passwordAnswers = {-1, 0};
  system.script({clickOn("frmSaver"), snapshotInto(afterNegative)});
  system.script({clickOn("frmSaver"), snapshotInto(afterZero)});
  scriptExit();
  run();
  EXPECT_EQ(afterNegative.cursorCount, 0);
  EXPECT_EQ(afterZero.cursorCount, 0);
}

// Three keys plus scriptExit's make four checks, whatever the key code, the shift state or the
// focused window.
TEST_F(Saver, KeysOfEveryKindStartTheCheckWhereverTheFocusIs) {
  system.passwordAnswers = {0, 0, 0};
  system.script({keyTo("frmSaver", 0x73, 4),  // Alt+F4's F4
                 keyTo("frmSaver", 0x12, 4),  // Alt alone
                 keyTo("picMain", 65, 2)});   // a key while the box has the focus
  scriptExit();
  run();
  EXPECT_EQ(system.callsTo("VerifyScreenSavePwd").size(), 4u);
}

// Nothing over picMain starts a check or records a horizontal start.
TEST_F(Saver, ClicksAndMovementsOverThePictureBoxReachNothing) {
  system.script({clickOn("picMain"), moveOver("picMain", 300, 300), moveOver("picMain", 10, 10)});
  Snapshot after;
  system.script({snapshotInto(after)});
  scriptExit();
  run();
  EXPECT_EQ(after.passwordChecks, 0);
  EXPECT_EQ(after.mouseStart, std::nullopt);
}

TEST_F(Saver, ClickOnTheBackgroundStartsTheCheck) {
  system.passwordAnswers = {1};
  system.script({clickOn("frmSaver")});
  EXPECT_TRUE(run().ended);
  EXPECT_EQ(system.callsTo("VerifyScreenSavePwd").size(), 1u);
}

// With passwordCplPresent false, no answer is queued, yet a key still ends the saver.
TEST_F(Saver, WithoutPasswordCplAKeyEndsTheSaver) {
  system.passwordCplPresent = false;
  system.script({keyTo("frmSaver")});
  EXPECT_TRUE(run().ended);
  EXPECT_FALSE(system.screenSaverRunning());
}

// The answers are queued as 0 then 1 before the run. The first close request's check keeps the
// saver with the pointer hidden again at -1, and the second ends it.
TEST_F(Saver, CloseRequestsGoThroughThePasswordCheck) {
  Snapshot after;
  system.passwordAnswers = {0};
  system.script({closeRequestTo("frmSaver"), snapshotInto(after)});
  system.passwordAnswers.push_back(1);
  system.script({closeRequestTo("frmSaver")});
  const auto result = run();
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(after.passwordChecks, 1);
  EXPECT_EQ(after.cursorCount, -1);
  EXPECT_EQ(system.callsTo("VerifyScreenSavePwd").size(), 2u);
  EXPECT_FALSE(system.screenSaverRunning());
}

TEST_F(Saver, UnloadClearsTheFlagAndEndsOneAboveTheCountFoundAtLoad) {
  system.passwordAnswers = {1};
  system.script({keyTo("frmSaver")});
  run();
  // Load hid with five calls, the check showed once (count 0); unload: one
  // call down (-1), two up (0, 1).
  const auto calls = system.calls();
  const std::vector<Call> tail(calls.end() - 4, calls.end());
  EXPECT_TRUE(fake::CallsMatch(tail, {{"SystemParametersInfoA", {97, 0, 0, 0}},
                                      {"ShowCursor", {0}},
                                      {"ShowCursor", {-1}},
                                      {"ShowCursor", {-1}}}));
  EXPECT_EQ(system.cursorCount, 1);
}

// Each check shows once, and the two -1 answers hide nothing, so the count reaches 2 before
// unload. Three down and two up leave 1.
TEST_F(Saver, UnloadAfterTwoAnswersBelowZeroStepsDownThreeAndUpTwo) {
  system.passwordAnswers = {-1, -1, 1};
  system.script({keyTo("frmSaver")});
  system.script({keyTo("frmSaver")});
  system.script({keyTo("frmSaver")});
  run();
  EXPECT_EQ(showCursorArgs(system.callsTo("ShowCursor").size() - 5, 5),
            (std::vector<int64_t>{0, 0, 0, -1, -1}));
  EXPECT_EQ(system.cursorCount, 1);
}

TEST_F(Saver, MovementStateTable) {
  Snapshot s1, s2, s3, s4, s5, s6;
  system.passwordAnswers = {0, -1};
  system.script({moveOver("frmSaver", 100, 50), snapshotInto(s1)});  // records 100
  system.script({moveOver("frmSaver", 100, 700), snapshotInto(s2)}); // straight down: nothing
  system.script({moveOver("frmSaver", 900, 50, 1, 7), snapshotInto(s3)});  // right, buttons held: nothing
  system.script({moveOver("frmSaver", 99, 50), snapshotInto(s4)});   // one pixel left: check, answered 0
  system.script({moveOver("frmSaver", 40, 50), snapshotInto(s5)});   // records anew, starts nothing
  system.script({moveOver("frmSaver", 39, 50), snapshotInto(s6)});   // left of it: check, answered -1
  scriptExit();
  run();

  // X arrives in pixels, matching the saver form's pixel scale, so 100 is recorded as 100.0.
  EXPECT_EQ(s1.mouseStart, 100.0f);
  EXPECT_EQ(s1.passwordChecks, 0);
  EXPECT_EQ(s1.cursorCount, -1);
  EXPECT_EQ(s2.mouseStart, 100.0f);
  EXPECT_EQ(s2.passwordChecks, 0);
  EXPECT_EQ(s3.mouseStart, 100.0f);
  EXPECT_EQ(s3.passwordChecks, 0);
  EXPECT_EQ(s4.passwordChecks, 1);
  EXPECT_EQ(s4.mouseStart, std::nullopt);
  EXPECT_EQ(s4.cursorCount, -1);
  EXPECT_EQ(s5.mouseStart, 40.0f);
  EXPECT_EQ(s5.passwordChecks, 1);
  EXPECT_EQ(s6.passwordChecks, 2);
  EXPECT_EQ(s6.mouseStart, std::nullopt);
  EXPECT_EQ(s6.cursorCount, 0);
}

TEST_F(Saver, MovementLeftWhileTheServiceIsAskingStartsAnotherCheck) {
  // The record stays until the service answers: a movement left of it that
  // arrives meanwhile asks again, from inside the first check.
  Snapshot during, after;
  system.passwordAnswers = {0, 0};  // taken as each call answers: the inner one first
  system.whilePasswordAsked = {[&] {
    moveOver("frmSaver", 100, 5)();
    snapshotInto(during)();
  }};
  // 300 records a start, and 200 is left of it, so it starts the first check. While that check
  // asks, 100 is still left of the held 300 and starts the second. Both are answered 0, and the
  // record is empty afterwards.
  system.script({moveOver("frmSaver", 300, 5), moveOver("frmSaver", 200, 5), snapshotInto(after)});
  scriptExit();
  run();
  EXPECT_EQ(during.passwordChecks, 2);
  EXPECT_EQ(after.passwordChecks, 2);
  EXPECT_EQ(after.mouseStart, std::nullopt);
  EXPECT_EQ(after.cursorCount, -1);
}

TEST_F(Saver, MovementAnswered1EmptiesTheRecordAndEndsTheSaver) {
  Snapshot after;
  system.passwordAnswers = {1};
  // 500 records a start, and 20 is left of it, so the check answered 1 ends the saver. 30 comes
  // later in the same batch.
  system.script({moveOver("frmSaver", 500, 5), moveOver("frmSaver", 20, 5),
                 moveOver("frmSaver", 30, 5), snapshotInto(after)});
  EXPECT_TRUE(run().ended);
  EXPECT_EQ(after.exitRequested, -1);
  EXPECT_EQ(after.mouseStart, 30.0f);  // the movement after the answer only recorded
}

TEST_F(Saver, ChecksOfClicksAndKeysLeaveTheRecordedPositionAlone) {
  Snapshot after;
  system.passwordAnswers = {0, -1, 0};
  // The click's and key's checks, answered 0 and -1, keep 200 recorded. In the next pump, 199 is
  // left of it and makes the third check; scriptExit's key makes the fourth.
  system.script({moveOver("frmSaver", 200, 5), clickOn("frmSaver"), keyTo("frmSaver"),
                 snapshotInto(after)});
  system.script({moveOver("frmSaver", 199, 5)});
  scriptExit();
  run();
  EXPECT_EQ(after.mouseStart, 200.0f);
  EXPECT_EQ(system.callsTo("VerifyScreenSavePwd").size(), 4u);
}

TEST_F(Saver, TimerStepsThePictureAlongTheCycleEveryFortySeconds) {
  std::vector<std::string> shown;
  // Records which holder shares picMain's picture handle.
  auto note = [&] {
    const rt::Long current = system.window(handleOf("picMain"))->picture.Handle();
    for (const char* holder : {"pic0", "pic1", "pic2", "pic3", "pic4"}) {
      if (system.window(handleOf(holder))->picture.Handle() == current) shown.push_back(holder);
    }
  };
  // The interval is 40000 ms: after 39999 ms it is still pic0, and one more ms moves it to pic1.
  // Each further 40000 ms steps to pic2, pic3 and pic4, then wraps to pic0 and pic1.
  system.script({note, tick(39999), note, tick(1), note});
  for (int i = 0; i < 5; ++i) system.script({tick(40000), note});
  scriptExit();
  run();
  EXPECT_EQ(shown, (std::vector<std::string>{"pic0", "pic0", "pic1", "pic2", "pic3", "pic4", "pic0",
                                             "pic1"}));
  for (const char* holder : {"pic0", "pic1", "pic2", "pic3", "pic4"}) {
    EXPECT_FALSE(system.window(handleOf(holder))->visible) << holder;
  }
}

// A picture loaded from outside the holders stays on picMain across two timer periods.
TEST_F(Saver, PictureThatNoHolderHoldsIsLeftAlone) {
  rt::Long foreign = 0;
  rt::Long afterTicks = 0;
  system.script({[&] {
    const rt::Picture stranger = system.loadPicture(999);
    foreign = stranger.Handle();
    frmSaver().picMain.SetPicture(stranger);
  }});
  system.script({tick(40000), tick(40000), [&] {
                   afterTicks = system.window(handleOf("picMain"))->picture.Handle();
                 }});
  scriptExit();
  run();
  EXPECT_EQ(afterTicks, foreign);
}

// A tick scripted right after the key's check, which was answered 0, still moves picMain from pic0
// to pic1.
TEST_F(Saver, TimerKeepsTickingWhileTheCheckIsAnswered) {
  std::vector<rt::Long> handles;
  system.passwordAnswers = {0};
  system.script({keyTo("frmSaver"), tick(40000),
                 [&] { handles.push_back(system.window(handleOf("picMain"))->picture.Handle()); }});
  scriptExit();
  run();
  EXPECT_EQ(handles.front(), system.window(handleOf("pic1"))->picture.Handle());
}

}  // namespace
