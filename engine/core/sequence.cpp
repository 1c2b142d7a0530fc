/*
 * Runs coroutines that pause for time, a frame or a condition and continue on the world's frame
 * loop. Starting one runs it to its first wait. There the awaiter hands the innermost coroutine
 * handle and the wait to the sequence, and control returns to whoever resumed it. Later frames
 * test each wait and resume that handle directly, however deeply tasks are nested. Ending a
 * sequence destroys its root frame and lowers its owner's count, while its entry stays in the
 * scheduler's list until the stage's closing sweep.
 */
#include "engine/core/sequence.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
// Waits of whole frames at a fixed step add up with rounding; a millionth of a second of slack
// keeps Wait(1.5) at exactly 90 frames of 60 Hz.
constexpr double kSlack = 1e-6;
}  // namespace

// The task must be valid, since its promise is written here. The back pointer has to be set before
// the first resume, because awaiters find their sequence through it and nested tasks copy it from
// their parent.
Sequence::Sequence(std::string name, Component* owner, Task root, const Time& time)
    : name_(std::move(name)), owner_(owner), root_(std::move(root)), time_(time) {
  root_.handle().promise().sequence = this;
  resumeAt_ = root_.handle();
  if (owner_) ++owner_->sequences_;
}

Sequence::~Sequence() = default;

void Sequence::Suspend(std::coroutine_handle<> at, WaitFor wait) {
  resumeAt_ = at;
  switch (wait.kind) {
    case WaitFor::Kind::GameTime: wait.until += time_.time(); break;
    case WaitFor::Kind::RealTime: wait.until += time_.unscaledTime(); break;
    default: break;
  }
  wait_ = std::move(wait);
  suspendedFrame_ = time_.frameCount();
}

bool Sequence::Due(const Time& time) const {
  if (finished_ || running_) return false;
  if (wait_.kind == WaitFor::Kind::EndOfFrame) return false;
  // A wait begun in frame 10, during the updates for example, is refused by frame 10's sequence
  // stage and first tested in frame 11, even when its deadline has already passed.
  if (time.frameCount() <= suspendedFrame_ && wait_.kind != WaitFor::Kind::Nothing) return false;
  switch (wait_.kind) {
    case WaitFor::Kind::Nothing: return true;
    case WaitFor::Kind::GameTime: return time.time() + kSlack >= wait_.until;
    case WaitFor::Kind::RealTime: return time.unscaledTime() + kSlack >= wait_.until;
    case WaitFor::Kind::NextFrame: return true;
    case WaitFor::Kind::EndOfFrame: return false;
    // An empty condition counts as met, so it costs one frame instead of blocking forever.
    case WaitFor::Kind::Condition: return !wait_.condition || wait_.condition();
  }
  return false;
}

// The running flag turns away nested calls, as when the coroutine's own code leads back here.
void Sequence::Resume() {
  if (finished_ || running_) return;
  running_ = true;
  wait_ = {};
  wait_.kind = WaitFor::Kind::Nothing;
  // The old wait and handle are cleared before resuming, because the coroutine may suspend again
  // inside the call and store new ones. Clearing them afterwards would lose that new wait.
  auto at = std::exchange(resumeAt_, {});
  if (at) at.resume();
  running_ = false;
  auto& promise = root_.handle().promise();
  // An error in a nested task is rethrown into its parent, so only one that nobody caught reaches
  // the root's promise. It must be read before Finish destroys that promise.
  if (root_.Done()) {
    if (promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        log::Error("sequence {} of {} failed: {}", name_, owner_ ? owner_->gameObject().Path() : "?", e.what());
      } catch (...) {
        log::Error("sequence {} of {} failed with an unknown error", name_, owner_ ? owner_->gameObject().Path() : "?");
      }
    }
    Finish();
  } else if (stopRequested_) {
    Finish();
  }
}

void Sequence::Stop() {
  if (finished_) return;
  if (running_) {
    stopRequested_ = true;  // the frame is on the stack; it ends when it next suspends
    return;
  }
  Finish();
}

// The finished flag is set before the frames are destroyed, so a local's destructor that calls
// Stop returns at once and the owner's count drops only once.
void Sequence::Finish() {
  if (finished_) return;
  finished_ = true;
  if (owner_) --owner_->sequences_;
  resumeAt_ = {};
  root_ = Task();  // destroys the frames, innermost included, and their locals
}

SequenceRef SequenceScheduler::Start(std::string name, Component* owner, Task task) {
  if (!task.Valid()) return {};
  auto seq = std::make_shared<Sequence>(std::move(name), owner, std::move(task), time_);
  // Listed before it first runs, so that StopAll and CountOf already see it during that run.
  running_.push_back(seq);
  seq->Resume();  // runs at once up to its first wait
  return seq;
}

// Stopped entries stay in the list, so a component may call this from inside a resume stage
// without shifting the indexes being walked.
void SequenceScheduler::StopAll(const Component* owner) {
  for (auto& s : running_)
    if (s->owner() == owner) s->Stop();
}

void SequenceScheduler::Stop(const SequenceRef& ref) {
  if (auto s = ref.lock()) s->Stop();
}

void SequenceScheduler::ResumeDue() {
  // Sequences started during this stage wait for the next frame: walk only those there now.
  const std::size_t n = running_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto s = running_[i];  // keeps it alive while it runs, even if compacted away
    if (s->Due(time_)) s->Resume();
  }
  Compact();
}

// Due refuses this kind of wait, so it is tested separately and without a frame check: a wait
// begun in this frame's updates ends here. A sequence that waits for the end of frame again is
// resumed once per pass.
void SequenceScheduler::ResumeEndOfFrame() {
  const std::size_t n = running_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto s = running_[i];
    if (s->WaitsForEndOfFrame()) s->Resume();
  }
  Compact();
}

void SequenceScheduler::Compact() {
  std::erase_if(running_, [](const auto& s) { return s->Finished(); });
}

// Entries that finished but have not been swept yet are left out.
std::size_t SequenceScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(running_.begin(), running_.end(), [](const auto& s) { return !s->Finished(); }));
}

std::size_t SequenceScheduler::CountOf(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(
      running_.begin(), running_.end(), [owner](const auto& s) { return !s->Finished() && s->owner() == owner; }));
}

namespace detail {
void Awaiter::await_suspend(Task::Handle h) {
  if (auto* seq = h.promise().sequence) seq->Suspend(h, std::move(wait));
}
}  // namespace detail

// The seconds stay relative until the coroutine suspends, so the wait counts from the await and
// not from this call.
detail::Awaiter Wait(double seconds) {
  detail::Awaiter a;
  a.wait.kind = WaitFor::Kind::GameTime;
  a.wait.until = seconds;
  return a;
}

detail::Awaiter WaitRealtime(double seconds) {
  detail::Awaiter a;
  a.wait.kind = WaitFor::Kind::RealTime;
  a.wait.until = seconds;
  return a;
}

detail::Awaiter WaitRealtimeMs(double milliseconds) { return WaitRealtime(milliseconds / 1000.0); }

detail::Awaiter NextFrame() {
  detail::Awaiter a;
  a.wait.kind = WaitFor::Kind::NextFrame;
  return a;
}

detail::Awaiter EndOfFrame() {
  detail::Awaiter a;
  a.wait.kind = WaitFor::Kind::EndOfFrame;
  return a;
}

// The condition is tested here once; if it holds, the coroutine never suspends and no frame
// passes.
detail::Awaiter Until(std::function<bool()> condition) {
  detail::Awaiter a;
  a.ready = condition && condition();
  a.wait.kind = WaitFor::Kind::Condition;
  a.wait.condition = std::move(condition);
  return a;
}

}  // namespace engine
