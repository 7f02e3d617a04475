/*
 * Keeps a whole window system in memory for tests: windows in a map keyed by handle, timers on a
 * virtual clock, and a log of every system routine call. Forms and controls get handles from a
 * counter stepping by 4. Destroying a form removes it, its direct children and its timers. Input
 * comes only from scripted batches: each pumpPending runs one batch, whose actions reach the event
 * sink through send, and waitForEvents throws once no batch is left. Timers fire only when the
 * test calls advanceClock. RunProgram runs the runtime against the double and turns the exceptions
 * that end a run into flags.
 */
#include "fake_system.h"

#include <algorithm>
#include <set>

#include "resource_ids.h"
#include "runtime/app.h"

namespace fake {

namespace {

// A picture that carries only a handle and a pixel size and holds no pixels.
class FakePicture final : public rt::PictureData {
 public:
  FakePicture(rt::Handle handle, rt::PixelSize size) : handle_(handle), size_(size) {}
  rt::Handle handle() const override { return handle_; }
  rt::PixelSize size() const override { return size_; }

 private:
  rt::Handle handle_;
  rt::PixelSize size_;
};

// Sizes are picked by resource id, and any other id gets 512x384.
rt::PixelSize StoredPictureSize(int32_t resource) {
  switch (resource) {
    case IDB_SAVER_BACKGROUND: return {1024, 768};
    case IDB_PREVIEW_PICTURE: return {148, 120};
    default: return {512, 384};
  }
}

// The border a control draws inside its rectangle, per side.
int32_t BorderWidth(const Window& window) {
  // Forms and anything other than FixedSingle have no border. Flat draws 1 pixel per side and 3-D
  // draws 2, so a 514-wide 3-D box reports a client width of 510, as the Win32 picture box check
  // expects.
  if (!window.control || window.control->borderStyle != rt::BorderStyle::FixedSingle) return 0;
  return window.control->appearance == rt::Appearance::Flat ? 1 : 2;
}

// The doubles that exist: a call into one that is gone is a fault of the
// caller, which Windows would answer with a crash at best.
std::set<const FakeSystem*>& Living() {
  // One set shared by every FakeSystem in the process: the constructor inserts the object and the
  // destructor erases it. Only setEventSink looks it up.
  static std::set<const FakeSystem*> living;
  return living;
}

}  // namespace

// The system windows use fixed handles below the first one newHandle gives out, 0x10010, so the
// two ranges never collide.
FakeSystem::FakeSystem() {
  Living().insert(this);
  addSystemWindow(kDesktopWindow, "desktop");
  addSystemWindow(kShellWindow, "shell");
}

// Delegates to the default constructor so the copy is registered in Living, then copy-assigns
// every member from other, replacing the system windows just added.
FakeSystem::FakeSystem(const FakeSystem& other) : FakeSystem() { *this = other; }

FakeSystem::~FakeSystem() { Living().erase(this); }

void FakeSystem::addSystemWindow(rt::Handle handle, const char* name) {
  Window window;
  window.handle = handle;
  window.isHost = true;
  window.name = name;
  // Sized from screen as it is at construction, so a later change to screen does not resize these
  // windows.
  window.rect = {0, 0, screen.width, screen.height};
  window.visible = true;
  windows_[handle] = window;
}

void FakeSystem::setEventSink(rt::EventSink* sink) {
  // Throws once this object has been destroyed, because the object has then left the Living set.
  if (!Living().contains(this)) throw std::logic_error("a window system that is gone was called");
  sink_ = sink;
}

// Gives out 0x10010, 0x10014, and so on. A handle is never reused within one double, even after
// its window is destroyed.
rt::Handle FakeSystem::newHandle() {
  const rt::Handle handle = nextHandle_;
  nextHandle_ += 4;
  return handle;
}

// Throws, naming the handle, for an unknown window. Tests read windows through window(), which
// returns null instead.
Window& FakeSystem::at(rt::Handle handle) {
  const auto it = windows_.find(handle);
  if (it == windows_.end()) throw std::logic_error("no window " + std::to_string(handle));
  return it->second;
}

const Window* FakeSystem::window(rt::Handle handle) const {
  const auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

// Walks the map in handle order, so if two windows share a name, the one with the lower handle is
// returned.
const Window* FakeSystem::windowNamed(const std::string& name) const {
  for (const auto& [handle, window] : windows_) {
    if (window.name == name) return &window;
  }
  return nullptr;
}

void FakeSystem::record(std::string routine, std::vector<int64_t> args, std::string text) {
  calls_.push_back({std::move(routine), std::move(args), std::move(text)});
}

// Keeps the order in which the calls were recorded.
std::vector<Call> FakeSystem::callsTo(const std::string& routine) const {
  std::vector<Call> matching;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
               [&](const Call& call) { return call.routine == routine; });
  return matching;
}

// Placed at 300,200 with no parent, so the host counts as a top-level window.
rt::Handle FakeSystem::addHostWindow(bool visible, rt::PixelSize client) {
  Window host;
  host.handle = newHandle();
  host.isHost = true;
  host.name = "host";
  host.rect = {300, 200, client.width, client.height};
  host.visible = visible;
  windows_[host.handle] = host;
  return host.handle;
}

void FakeSystem::hideWindow(rt::Handle window) { at(window).visible = false; }

// Children are not removed: they become top-level windows with parent 0. destroyForm, by contrast,
// removes them.
void FakeSystem::destroyWindow(rt::Handle window) {
  for (auto& [handle, child] : windows_) {
    if (child.parent == window) child.parent = 0;
  }
  windows_.erase(window);
}

// Events are dropped while no sink is set.
void FakeSystem::send(const rt::Event& event) {
  if (sink_) sink_->dispatch(event);
}

void FakeSystem::endProgram() { throw ProgramEnded{}; }

// Every call is counted, even one with nothing to run. The batch is moved out and popped before
// its actions run, so an action that calls script() adds to the back of the queue safely.
void FakeSystem::pumpPending() {
  ++pumps_;
  if (batches_.empty()) return;
  Batch batch = std::move(batches_.front());
  batches_.pop_front();
  for (Action& action : batch) action();
}

// Does no real waiting. It only moves the clock on, unless the program waits forever, and it
// raises no timers, since only advanceClock does that.
void FakeSystem::waitForEvents(int32_t timeoutMs) {
  if (batches_.empty()) throw ScriptExhausted();
  if (timeoutMs != rt::kWaitForever) clockMs_ += timeoutMs;
}

// The rect stored is the outer rect. For a FixedDialog the client {300,200,386,421} grows by
// kDialogFrame to {297,177,392,447}. Forms start hidden until showForm. formsCreated_ keeps every
// creation in order, duplicates included.
rt::Handle FakeSystem::createForm(const rt::FormDescription& form, rt::PixelRect client) {
  if (windowCreationFails) throw WindowCreationFailed();
  Window window;
  window.handle = newHandle();
  window.isForm = true;
  window.name = std::string(form.name);
  window.form = &form;
  window.rect = client;
  if (form.borderStyle == rt::BorderStyle::FixedDialog) {
    window.rect = {client.left - kDialogFrame.left, client.top - kDialogFrame.top,
                   client.width + kDialogFrame.left + kDialogFrame.width,
                   client.height + kDialogFrame.top + kDialogFrame.height};
  }
  windows_[window.handle] = window;
  formsCreated_.push_back(window.name);
  return window.handle;
}

rt::Handle FakeSystem::createControl(rt::Handle parent, const rt::ControlDescription& control,
                                     rt::PixelRect rect) {
  // Labels get no window. Handle 0 stands for them.
  if (control.kind == rt::ControlKind::Label) return 0;  // painted by its container
  Window window;
  window.handle = newHandle();
  window.parent = parent;
  window.name = std::string(control.name);
  window.control = &control;
  window.rect = rect;
  window.visible = control.visible;
  windows_[window.handle] = window;
  return window.handle;
}

// Only direct children are removed. Timers started on the form are dropped as well.
void FakeSystem::destroyForm(rt::Handle form) {
  std::vector<rt::Handle> doomed{form};
  for (const auto& [handle, window] : windows_) {
    if (window.parent == form) doomed.push_back(handle);
  }
  for (rt::Handle handle : doomed) windows_.erase(handle);
  std::erase_if(timers_, [form](const TimerEntry& timer) { return timer.form == form; });
}

void FakeSystem::showForm(rt::Handle form, rt::WindowState state) {
  Window& window = at(form);
  window.visible = true;
  // Only Maximized touches the rect and the maximized flag; any other state just makes the form
  // visible.
  if (state == rt::WindowState::Maximized) {
    window.maximized = true;
    window.rect = {0, 0, screen.width, screen.height};
  }
}

void FakeSystem::setVisible(rt::Handle window, bool visible) { at(window).visible = visible; }

rt::PixelRect FakeSystem::windowRect(rt::Handle window) { return at(window).rect; }

void FakeSystem::moveWindow(rt::Handle window, rt::PixelRect rect) { at(window).rect = rect; }

// Inverts the dialog frame that createForm added: {297,177,392,447} gives back 386x421. Every
// other window loses BorderWidth pixels on each side.
rt::PixelSize FakeSystem::clientSize(rt::Handle handle) {
  const Window& window = at(handle);
  if (window.form && window.form->borderStyle == rt::BorderStyle::FixedDialog) {
    return {window.rect.width - kDialogFrame.left - kDialogFrame.width,
            window.rect.height - kDialogFrame.top - kDialogFrame.height};
  }
  const int32_t border = BorderWidth(window);
  return {window.rect.width - 2 * border, window.rect.height - 2 * border};
}

// Each load gets a fresh handle, even when the same resource is loaded again.
rt::Picture FakeSystem::loadPicture(int32_t resource) {
  return rt::Picture(std::make_shared<FakePicture>(newHandle(), StoredPictureSize(resource)));
}

void FakeSystem::setPicture(rt::Handle window, const rt::Picture& picture) {
  at(window).picture = picture;
}

// The first tick is due one interval after the current clock. Starting the same id again adds a
// second entry.
void FakeSystem::startTimer(rt::Handle form, int32_t timerId, int32_t intervalMs) {
  timers_.push_back({form, timerId, intervalMs, clockMs_ + intervalMs});
}

// Each round picks the earliest due timer. The clock is set to that due time before the event is
// sent, and the timer is rescheduled first. With an interval of 100 starting at 0, advancing by
// 250 fires at 100 and 200, leaves the clock at 250 and the next tick due at 300.
void FakeSystem::advanceClock(int64_t ms) {
  const int64_t until = clockMs_ + ms;
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const TimerEntry& a, const TimerEntry& b) { return a.due < b.due; });
    if (next == timers_.end() || next->due > until) break;
    clockMs_ = next->due;
    next->due += next->interval;
    send({.kind = rt::EventKind::Timer, .window = next->form, .timerId = next->id});
  }
  clockMs_ = until;
}

// Every call is recorded and answers 1. Only the action that sets the saver running changes any
// state.
std::optional<rt::Long> FakeSystem::SystemParametersInfoA(rt::Long action, rt::Long param,
                                                          rt::Long pvParam, rt::Long winIni) {
  record("SystemParametersInfoA", {action, param, pvParam, winIni});
  if (action == rt::kSpiSetScreenSaverRunning) screenSaverRunning_ = param != 0;
  return 1;
}

// Like the system display counter: from 0, ShowCursor(0) gives -1 and ShowCursor(1) then gives 0.
std::optional<rt::Long> FakeSystem::ShowCursor(rt::Long show) {
  record("ShowCursor", {show});
  cursorCount += show != 0 ? 1 : -1;
  return cursorCount;
}

// An unknown window gets 0. Position, size and flags are recorded but not applied. Only a topmost
// insertAfter changes the window.
std::optional<rt::Long> FakeSystem::SetWindowPos(rt::Handle window, rt::Handle insertAfter,
                                                 rt::Long x, rt::Long y, rt::Long cx, rt::Long cy,
                                                 rt::Long flags) {
  record("SetWindowPos", {window, insertAfter, x, y, cx, cy, flags});
  const auto it = windows_.find(window);
  if (it == windows_.end()) return 0;
  if (insertAfter == rt::kHwndTopmost) it->second.topmost = true;
  return 1;
}

// Starts at window itself and climbs through its parents, stopping at a parent handle that is not
// in the map.
bool FakeSystem::isAncestorOrSelf(rt::Handle ancestor, rt::Handle window) const {
  for (const Window* w = this->window(window); w; w = w->parent ? this->window(w->parent) : nullptr) {
    if (w->handle == ancestor) return true;
  }
  return false;
}

std::optional<rt::Long> FakeSystem::SetParent(rt::Handle child, rt::Handle newParent) {
  record("SetParent", {child, newParent});
  const auto it = windows_.find(child);
  // Fails for an unknown child, or for a nonzero parent that does not exist. A newParent of 0
  // makes the child top-level.
  if (it == windows_.end() || (newParent != 0 && !windows_.contains(newParent))) return 0;
  // As Windows does: a window cannot become its own ancestor.
  if (isAncestorOrSelf(child, newParent)) return 0;
  const rt::Handle previous = it->second.parent;
  it->second.parent = newParent;
  // The previous parent is returned, which is 0 for a child that was top-level.
  return previous;
}

// Returns 0 for an unknown handle, and also when a parent in the chain no longer exists, because
// the lookup then ends the walk.
std::optional<rt::Long> FakeSystem::IsWindowVisible(rt::Handle handle) {
  record("IsWindowVisible", {handle});
  // Visible only while the window and every parent above it are.
  for (const Window* window = this->window(handle); window;
       window = window->parent ? this->window(window->parent) : nullptr) {
    if (!window->visible) return 0;
    if (window->parent == 0) return 1;
  }
  return 0;
}

std::optional<rt::Long> FakeSystem::GetForegroundWindow() {
  record("GetForegroundWindow", {});
  return foregroundWindow;
}

std::optional<rt::Long> FakeSystem::GetDesktopWindow() {
  record("GetDesktopWindow", {});
  return kDesktopWindow;
}

std::optional<rt::Long> FakeSystem::GetShellWindow() {
  record("GetShellWindow", {});
  return kShellWindow;
}

std::optional<rt::Long> FakeSystem::VerifyScreenSavePwd(rt::Handle window) {
  // With the routine absent the call answers nullopt and is not recorded.
  if (!passwordCplPresent) return std::nullopt;
  record("VerifyScreenSavePwd", {window});
  cursorCountsWhenAsked_.push_back(cursorCount);
  if (!whilePasswordAsked.empty()) {
    // Moved out and popped before it runs, so the action may queue further actions.
    const std::function<void()> meanwhile = std::move(whilePasswordAsked.front());
    whilePasswordAsked.pop_front();
    meanwhile();
  }
  // The test must script one answer for each expected prompt.
  if (passwordAnswers.empty()) throw std::logic_error("the password service was asked more often than scripted");
  const int32_t answer = passwordAnswers.front();
  passwordAnswers.pop_front();
  return answer;
}

std::optional<rt::Long> FakeSystem::PwdChangePasswordA(const char* provider, rt::Handle window,
                                                       rt::Long reserved1, rt::Long reserved2) {
  // Absent: nullopt and no record. Present: the provider goes into the call's text and the answer
  // is always 0.
  if (!mprPresent) return std::nullopt;
  record("PwdChangePasswordA", {window, reserved1, reserved2}, provider);
  return 0;
}

// Passes the double as both the window system and the system routines. Exactly one of returned,
// ended or failed is set, and exitCode stays -1 unless Run returned. Any other exception,
// ScriptExhausted among them, reaches the test.
RunResult RunProgram(FakeSystem& system, void (*startup)(), void (*failed)()) {
  RunResult result;
  rt::ResetRuntime();
  try {
    result.exitCode = rt::Run(system, system, startup, failed);
    result.returned = true;
  } catch (const ProgramEnded&) {
    result.ended = true;
  } catch (const WindowCreationFailed&) {
    result.failed = true;
  }
  return result;
}

}  // namespace fake
