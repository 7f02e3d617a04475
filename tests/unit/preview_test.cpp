/*
 * Tests the preview path of modStartup::Main, started with a /p host handle on the command line,
 * against the test double. The picture box is reparented into the host and keeps its picture's
 * pixel size. The program ends once the host is no longer visible. Each test sets the command line
 * and scripts pump batches before RunProgram, then reads back the recorded calls, windows, pump
 * count and clock. An unparsable handle, or the desktop or shell window, ends the run before any
 * form loads.
 */
#include "program_fixture.h"
#include "startup/frmPreview.h"
#include "startup/modStartup.h"

namespace {

using fake::Call;

// Fixture for tests that start Main in preview mode.
class Preview : public fake::ProgramTest {
 protected:
  // The calls after Main's own first one and the two that tell the
  // desktop apart.
  std::vector<Call> previewCalls() const {
    // A mismatch here is only recorded; the slice is still returned, so the caller's own table
    // check reports too.
    EXPECT_TRUE(fake::CallsMatch({system.calls().begin() + 1, system.calls().begin() + 3},
                                 {{"GetDesktopWindow", {}}, {"GetShellWindow", {}}}));
    return {system.calls().begin() + 3, system.calls().end()};
  }
};

TEST_F(Preview, PutsTheBoxIntoTheHostAndEndsWhenTheHostHides) {
  // Three scripted batches give three pumps. The host hides in the third, and one visibility test
  // after each pump makes three IsWindowVisible calls before the end.
  const rt::Handle host = system.addHostWindow(true);
  system.commandLineText = "/p " + std::to_string(host);
  system.script({});                                  // the pump after the move
  system.script({});                                  // one more pass while visible
  system.script({[&] { system.hideWindow(host); }});  // the host hides

  const auto result = fake::RunProgram(system, modStartup::Main);

  EXPECT_TRUE(result.ended);
  const rt::Handle box = handleOf("Picture1");
  EXPECT_TRUE(fake::CallsMatch(previewCalls(), {
                                                   {"SetParent", {box, host}},
                                                   {"IsWindowVisible", {host}},
                                                   {"IsWindowVisible", {host}},
                                                   {"IsWindowVisible", {host}},
                                                   {"SystemParametersInfoA", {97, 0, 0, 0}},
                                               }));
  const fake::Window& boxWindow = *system.window(box);
  EXPECT_EQ(boxWindow.parent, host);
  // The box is 150 by 122 pixels around a 148 by 120 picture, two pixels more in each direction.
  EXPECT_EQ(boxWindow.rect, (rt::PixelRect{0, 0, 150, 122}));
  EXPECT_TRUE(boxWindow.visible);
  EXPECT_FALSE(system.window(handleOf("frmPreview"))->visible);
  EXPECT_EQ(boxWindow.picture.Size(), (rt::PixelSize{148, 120}));
  EXPECT_EQ(system.pumps(), 3);
  EXPECT_FALSE(system.screenSaverRunning());
}

// Same script as the test above; here only the double's clock is read afterwards.
TEST_F(Preview, BetweenPassesItSleepsUntilAMessageOrAShortTimeout) {
  const rt::Handle host = system.addHostWindow(true);
  system.commandLineText = "/p " + std::to_string(host);
  system.script({});
  system.script({});
  system.script({[&] { system.hideWindow(host); }});
  fake::RunProgram(system, modStartup::Main);
  // Two waits of at most 15 ms each: the end follows the hiding closely.
  EXPECT_EQ(system.clockMs(), 30);
}

// Hidden from the start: the single pump is followed by one failed visibility test.
TEST_F(Preview, HostAlreadyHiddenEndsAfterOnePump) {
  const rt::Handle host = system.addHostWindow(false);
  system.commandLineText = "/p " + std::to_string(host);
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(system.pumps(), 1);
  EXPECT_EQ(system.callsTo("IsWindowVisible").size(), 1u);
}

// The "/p:" form of the switch also works. The host is destroyed in the second batch, so the
// second visibility test ends the run.
TEST_F(Preview, HostDestroyedWhileRunningEndsAtTheNextTest) {
  const rt::Handle host = system.addHostWindow(true);
  system.commandLineText = "/p:" + std::to_string(host);
  system.script({});
  system.script({[&] { system.destroyWindow(host); }});
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(system.callsTo("IsWindowVisible").size(), 2u);
}

// Zero is not filtered out: it reaches SetParent and IsWindowVisible. The box keeps its size, and
// one visibility test ends the run.
TEST_F(Preview, HandleZeroGoesToBothCallsLikeAnyOther) {
  system.commandLineText = "/p 0";
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  const rt::Handle box = handleOf("Picture1");
  EXPECT_TRUE(fake::CallsMatch(previewCalls(), {
                                                   {"SetParent", {box, 0}},
                                                   {"IsWindowVisible", {0}},
                                                   {"SystemParametersInfoA", {97, 0, 0, 0}},
                                               }));
  EXPECT_EQ(system.window(box)->rect, (rt::PixelRect{0, 0, 150, 122}));
}

// The dash and upper-case form is accepted. 540 names no window, so SetParent fails and the first
// visibility test ends the run.
TEST_F(Preview, HandleThatNamesNoWindowEndsAfterOnePump) {
  system.commandLineText = "-P 540";  // read lower-cased by Main, unchanged here
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(system.callsTo("SetParent").front(), (Call{"SetParent", {handleOf("Picture1"), 540}}));
  // SetParent failed: the box stays in the hidden form.
  EXPECT_EQ(system.window(handleOf("Picture1"))->parent, handleOf("frmPreview"));
  EXPECT_EQ(system.pumps(), 1);
}

TEST_F(Preview, WithoutAUsableHandleEndsBeforeAnythingIsLoaded) {
  // The desktop never hides: a box put there would stay for ever.
  const std::string desktop = "/p " + std::to_string(fake::FakeSystem::kDesktopWindow);
  const std::string shell = "/p " + std::to_string(fake::FakeSystem::kShellWindow);
  // Each line runs in a cleared runtime with a new double. The lines cover no number, a blank
  // number, a non-number, a switch without its slash, a number beyond 32 bits, and the desktop and
  // shell handles.
  for (const std::string& line :
       {std::string("/p"), std::string("/p "), std::string("/p junk"), std::string("p"),
        std::string("/p 99999999999"), desktop, shell}) {
    SCOPED_TRACE(line);
    rt::ResetRuntime();
    system = fake::FakeSystem{};
    system.commandLineText = line;
    const auto result = fake::RunProgram(system, modStartup::Main);
    EXPECT_TRUE(result.ended);
    EXPECT_TRUE(system.formsCreated().empty());
    EXPECT_TRUE(system.callsTo("SetParent").empty());
    EXPECT_FALSE(system.screenSaverRunning());
  }
}

TEST_F(Preview, TheBoxOwnHandleAsHostLeavesItInTheHiddenFormAndEnds) {
  // The double hands out the same handles on every run: a first run tells
  // which one the box gets.
  system.commandLineText = "/p 0";
  fake::RunProgram(system, modStartup::Main);
  const std::string box = std::to_string(handleOf("Picture1"));

  rt::ResetRuntime();
  system = fake::FakeSystem{};
  // The second run asks the box to become a child of itself; SetParent is refused, and only one
  // pump follows.
  system.commandLineText = "/p " + box;
  const auto result = fake::RunProgram(system, modStartup::Main);
  EXPECT_TRUE(result.ended);
  // No window becomes its own parent.
  EXPECT_EQ(system.window(handleOf("Picture1"))->parent, handleOf("frmPreview"));
  EXPECT_EQ(system.pumps(), 1);
}

// 4294967295 is 2^32 − 1, and read as a signed 32-bit value it is -1, which is what SetParent
// receives.
TEST_F(Preview, HandlePrintedUnsignedIsTakenAsItsTwosComplement) {
  system.commandLineText = "/p 4294967295";
  fake::RunProgram(system, modStartup::Main);
  EXPECT_EQ(system.callsTo("SetParent").front().args[1], -1);
}

// The host is 100 by 80 pixels, smaller than the box's 150 by 122, and the box is not shrunk to
// fit it.
TEST_F(Preview, BoxKeepsItsSizeInAHostSmallerThanItself) {
  const rt::Handle host = system.addHostWindow(true, {100, 80});
  system.commandLineText = "/p " + std::to_string(host);
  system.script({[&] { system.hideWindow(host); }});
  fake::RunProgram(system, modStartup::Main);
  EXPECT_EQ(system.window(handleOf("Picture1"))->rect, (rt::PixelRect{0, 0, 150, 122}));
}

// At 12 twips a pixel instead of 15, the box still comes out 150 by 122 pixels, so its size
// follows the picture's pixels, not the description's twips.
TEST_F(Preview, BoxSizeFollowsItsPictureWhateverTheTwipsPerPixel) {
  system.twipsPerPixel = 12;  // 120 dots per inch
  const rt::Handle host = system.addHostWindow(false);
  system.commandLineText = "/p " + std::to_string(host);
  fake::RunProgram(system, modStartup::Main);
  const fake::Window& box = *system.window(handleOf("Picture1"));
  EXPECT_EQ(box.rect.width, 150);
  EXPECT_EQ(box.rect.height, 122);
}

}  // namespace
