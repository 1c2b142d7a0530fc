#pragma once
// Timed sequences as C++20 coroutines.
//
//   Task Step::IE_StepComplete() {
//     co_await Wait(1.5f);         // game time: stops while the time scale is 0
//     co_await WaitRealtime(0.1);  // real time
//     co_await NextFrame();
//     co_await Until([&] { return done; });
//     co_await OtherStep();        // another Task runs to its end first
//   }
//   StartSequence("IE_StepComplete", IE_StepComplete());
//
// A started sequence runs at once up to its first wait. A sequence belongs to the component that
// started it and ends, frame and locals destroyed, when that component's object is deactivated
// or destroyed, or when it is stopped. An exception that escapes it is logged with its name and
// ends that sequence only.
//
// Resume order within a frame: in the sequence stage, after the updates, every sequence whose
// wait is over resumes, in the order the sequences were started. A wait never ends in the frame
// it began, so Wait(0) and NextFrame() resume on the next frame. EndOfFrame() resumes in the same
// frame, after drawing. Until(pred) continues at once when pred already holds, else it is
// checked once a frame in the sequence stage.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Sequence;
class Component;
class Time;

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Sequence* sequence = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }

  // Awaiting a Task from another Task runs it to its end within the same sequence.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().sequence = parent.promise().sequence;
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

  Handle handle() const { return h_; }

 private:
  explicit Task(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// What a suspended sequence waits for.
struct WaitFor {
  enum class Kind { Nothing, GameTime, RealTime, NextFrame, EndOfFrame, Condition };
  Kind kind = Kind::Nothing;
  double until = 0.0;
  std::function<bool()> condition;
};

// A running sequence: the root task of one StartSequence call.
class Sequence {
 public:
  Sequence(std::string name, Component* owner, Task root, const Time& time);
  ~Sequence();
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

  const std::string& name() const { return name_; }
  Component* owner() const { return owner_; }
  bool Finished() const { return finished_; }
  bool Running() const { return running_; }
  const WaitFor& waiting() const { return wait_; }

  // Called by the awaitables when the innermost task suspends; a wait's `until` is relative
  // (seconds from now) and made absolute here.
  void Suspend(std::coroutine_handle<> at, WaitFor wait);
  // Resumes the innermost task; logs and finishes on an escaped exception.
  void Resume();
  // Ends the sequence; safe while it runs (it then ends at its next wait).
  void Stop();
  bool Due(const Time& time) const;
  bool WaitsForEndOfFrame() const { return !finished_ && wait_.kind == WaitFor::Kind::EndOfFrame; }

 private:
  void Finish();

  std::string name_;
  Component* owner_;
  Task root_;
  const Time& time_;
  std::coroutine_handle<> resumeAt_;
  WaitFor wait_;
  std::int64_t suspendedFrame_ = 0;
  bool running_ = false;
  bool finished_ = false;
  bool stopRequested_ = false;
};

// A sequence as its starter sees it: empty once it ended.
using SequenceRef = std::weak_ptr<Sequence>;

// All sequences of a world, in the order they were started.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(time) {}
  SequenceRef Start(std::string name, Component* owner, Task task);
  void StopAll(const Component* owner);
  void Stop(const SequenceRef& ref);
  // The sequence stage: resumes every sequence whose wait is over.
  void ResumeDue();
  // The end-of-frame stage.
  void ResumeEndOfFrame();
  std::size_t Count() const;
  std::size_t CountOf(const Component* owner) const;
  const Time& time() const { return time_; }

 private:
  void Compact();
  const Time& time_;
  std::vector<std::shared_ptr<Sequence>> running_;
};

// The awaitables. Only Tasks can await them.
namespace detail {
struct Awaiter {
  WaitFor wait;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of game time (scaled; 0 resumes on the next frame).
detail::Awaiter Wait(double seconds);
// Seconds of real time, unaffected by the time scale.
detail::Awaiter WaitRealtime(double seconds);
detail::Awaiter WaitRealtimeMs(double milliseconds);
detail::Awaiter NextFrame();
detail::Awaiter EndOfFrame();
detail::Awaiter Until(std::function<bool()> condition);

}  // namespace engine
