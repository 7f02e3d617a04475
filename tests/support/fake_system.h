// The test double of the window system and of the system routines: windows,
// sizes, visibility and parents kept in memory; the pointer display count
// kept the way ShowCursor keeps it; every system routine call recorded with
// its arguments; the password service answered from a script; and scripted
// input delivered, one batch per pump.
//
// When the program waits for events and the script has run dry, the double
// throws ScriptExhausted: a test never spins.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/system.h"
#include "runtime/window_system.h"

namespace fake {

// Thrown by endProgram: unwinds to RunProgram, which records the end.
struct ProgramEnded {};

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waits for events but the script has run dry") {}
};

// Thrown by createForm when the test says windows cannot be made, as
// CreateWindowEx fails on a system out of resources.
struct WindowCreationFailed : std::runtime_error {
  WindowCreationFailed() : std::runtime_error("the window could not be made") {}
};

// One recorded call of a system routine. Arguments as the program passed
// them; text arguments in `text`.
struct Call {
  std::string routine;
  std::vector<int64_t> args;
  std::string text;
  friend bool operator==(const Call&, const Call&) = default;
};

struct Window {
  rt::Handle handle = 0;
  rt::Handle parent = 0;  // 0: the desktop
  bool isForm = false;
  bool isHost = false;  // a window of another program, made by the test
  std::string name;     // the form's or the control's name
  const rt::FormDescription* form = nullptr;
  const rt::ControlDescription* control = nullptr;
  rt::PixelRect rect;  // forms: outer, on the screen; others: in the parent's client area
  bool visible = false;
  bool maximized = false;
  bool topmost = false;
  rt::Picture picture;
};

class FakeSystem final : public rt::WindowSystem, public rt::SystemRoutines {
 public:
  using Action = std::function<void()>;
  using Batch = std::vector<Action>;

  FakeSystem();
  FakeSystem(const FakeSystem& other);
  FakeSystem& operator=(const FakeSystem&) = default;
  ~FakeSystem() override;

  // --- what the test sets up --------------------------------------------
  std::string commandLineText;
  bool anotherCopyRunning = false;
  rt::PixelSize screen{1024, 768};
  int32_t twipsPerPixel = 15;
  int32_t cursorCount = 0;           // the pointer display count
  rt::Handle foregroundWindow = 0;
  bool passwordCplPresent = true;
  bool mprPresent = true;
  std::deque<int32_t> passwordAnswers;  // what VerifyScreenSavePwd answers, in turn
  // Run inside VerifyScreenSavePwd calls, one per call in turn, before it
  // answers: input that arrives while the password dialog is up.
  std::deque<std::function<void()>> whilePasswordAsked;
  bool windowCreationFails = false;

  // The system's own windows, always there and visible.
  static constexpr rt::Handle kDesktopWindow = 0x10008;
  static constexpr rt::Handle kShellWindow = 0x1000C;

  // Scripted input: each pump runs the next batch's actions in order.
  void script(Batch batch) { batches_.push_back(std::move(batch)); }
  bool scriptDone() const { return batches_.empty(); }

  // A window of another program (the display settings' preview host).
  rt::Handle addHostWindow(bool visible, rt::PixelSize client = {152, 112});
  void hideWindow(rt::Handle window);
  void destroyWindow(rt::Handle window);

  // Input, for the actions of a batch.
  void send(const rt::Event& event);

  // --- what the test reads --------------------------------------------------
  const std::vector<Call>& calls() const { return calls_; }
  // The pointer display count at each VerifyScreenSavePwd call.
  const std::vector<int32_t>& cursorCountsWhenAsked() const { return cursorCountsWhenAsked_; }
  std::vector<Call> callsTo(const std::string& routine) const;
  const std::vector<std::string>& formsCreated() const { return formsCreated_; }
  bool screenSaverRunning() const { return screenSaverRunning_; }
  const Window* window(rt::Handle handle) const;
  const Window* windowNamed(const std::string& name) const;
  int32_t pumps() const { return pumps_; }
  int64_t clockMs() const { return clockMs_; }
  rt::Handle focus() const { return focus_; }

  // Frame thickness the double gives a fixed dialog: left, top, right, bottom.
  static constexpr rt::PixelRect kDialogFrame{3, 23, 3, 3};

  // --- rt::WindowSystem -----------------------------------------------------
  std::string commandLine() override { return commandLineText; }
  bool previousInstance() override { return anotherCopyRunning; }
  [[noreturn]] void endProgram() override;
  rt::PixelSize screenSize() override { return screen; }
  int32_t twipsPerPixelX() override { return twipsPerPixel; }
  int32_t twipsPerPixelY() override { return twipsPerPixel; }
  void setEventSink(rt::EventSink* sink) override;
  void pumpPending() override;
  void waitForEvents(int32_t timeoutMs) override;
  rt::Handle createForm(const rt::FormDescription& form, rt::PixelRect client) override;
  rt::Handle createControl(rt::Handle parent, const rt::ControlDescription& control,
                           rt::PixelRect rect) override;
  void destroyForm(rt::Handle form) override;
  void showForm(rt::Handle form, rt::WindowState state) override;
  void setVisible(rt::Handle window, bool visible) override;
  rt::PixelRect windowRect(rt::Handle window) override;
  void moveWindow(rt::Handle window, rt::PixelRect rect) override;
  rt::PixelSize clientSize(rt::Handle window) override;
  void setFocus(rt::Handle window) override { focus_ = window; }
  rt::Picture loadPicture(int32_t resource) override;
  void setPicture(rt::Handle window, const rt::Picture& picture) override;
  void startTimer(rt::Handle form, int32_t timerId, int32_t intervalMs) override;

  // Moves the virtual clock on and raises the timers that fall due.
  void advanceClock(int64_t ms);

  // --- rt::SystemRoutines ---------------------------------------------------
  std::optional<rt::Long> SystemParametersInfoA(rt::Long action, rt::Long param, rt::Long pvParam,
                                                rt::Long winIni) override;
  std::optional<rt::Long> ShowCursor(rt::Long show) override;
  std::optional<rt::Long> SetWindowPos(rt::Handle window, rt::Handle insertAfter, rt::Long x,
                                       rt::Long y, rt::Long cx, rt::Long cy,
                                       rt::Long flags) override;
  std::optional<rt::Long> SetParent(rt::Handle child, rt::Handle newParent) override;
  std::optional<rt::Long> IsWindowVisible(rt::Handle window) override;
  std::optional<rt::Long> GetForegroundWindow() override;
  std::optional<rt::Long> GetDesktopWindow() override;
  std::optional<rt::Long> GetShellWindow() override;
  std::optional<rt::Long> VerifyScreenSavePwd(rt::Handle window) override;
  std::optional<rt::Long> PwdChangePasswordA(const char* provider, rt::Handle window,
                                             rt::Long reserved1, rt::Long reserved2) override;

 private:
  struct TimerEntry {
    rt::Handle form;
    int32_t id;
    int32_t interval;
    int64_t due;
  };

  Window& at(rt::Handle handle);
  bool isAncestorOrSelf(rt::Handle ancestor, rt::Handle window) const;
  void addSystemWindow(rt::Handle handle, const char* name);
  rt::Handle newHandle();
  void record(std::string routine, std::vector<int64_t> args, std::string text = {});

  rt::EventSink* sink_ = nullptr;
  std::deque<Batch> batches_;
  std::map<rt::Handle, Window> windows_;
  std::vector<TimerEntry> timers_;
  std::vector<Call> calls_;
  std::vector<int32_t> cursorCountsWhenAsked_;
  std::vector<std::string> formsCreated_;
  rt::Handle nextHandle_ = 0x10010;
  rt::Handle focus_ = 0;
  bool screenSaverRunning_ = false;
  int32_t pumps_ = 0;
  int64_t clockMs_ = 0;
};

// Runs the program as the runtime starts it and reports how it ended.
struct RunResult {
  bool ended = false;     // End was called
  bool returned = false;  // the runtime returned normally
  bool failed = false;    // a window could not be made, and the failure left the runtime
  int exitCode = -1;
};
// failed: what the program hands the runtime for a failure, as WinMain does.
RunResult RunProgram(FakeSystem& system, void (*startup)(), void (*failed)() = nullptr);

}  // namespace fake
