#pragma once
// One tween: a track driven over time, with its ease, loops, delay and completion callback.
// The tween system owns tweens and advances them once a frame; game code holds TweenRefs.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/track.h"

namespace engine {

class Time;

// Restart jumps back to the start value at each new loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  // Made by the tween system during frame `bornFrame`; it first advances on the frame after.
  Tween(GameObject& target, std::unique_ptr<TweenTrack> track, float seconds, std::int64_t bornFrame);

  // Settings; any of them may change while the tween runs.
  void SetEase(Ease ease) { ease_ = ease; }
  // count: the number of plays (1 is once); -1 loops forever.
  void SetLoops(int count, LoopType type);
  void SetSnapping(bool snap) { snap_ = snap; }
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
  // Seconds before it starts; only counts while the tween has not started.
  void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
  void OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

  // Pausing by hand and pausing by the system's PauseAll are kept apart, so that ResumeAll does
  // not restart what game code paused itself. Play lifts both.
  void Pause() { paused_ = true; }
  void Play() { paused_ = pausedByAll_ = false; }
  void SetPausedByAll(bool paused) { pausedByAll_ = paused; }

  // Ends the tween. complete: the target jumps to the value of the end of the last loop (the end
  // value of an endless one) and the completion callback runs, unless the target is gone.
  void Kill(bool complete);

  // The tween stage, once a frame: checks the target, counts the delay, writes the value, and
  // completes (callback last) when the last loop is over.
  void Advance(const Time& time);

  bool Active() const { return !killed_; }
  bool Playing() const { return !killed_ && !paused_ && !pausedByAll_; }
  bool Started() const { return started_; }
  bool IsTargeting(const GameObject& object) const { return target_.Get() == &object; }

 private:
  // The live target, or null once it is destroyed or being destroyed.
  GameObject* LiveTarget() const;
  // Eased progress at `elapsed` seconds into the run.
  float ProgressAt(double elapsed) const;
  float EndProgress() const;
  void Complete(GameObject& target);

  Handle<GameObject> target_;
  std::unique_ptr<TweenTrack> track_;
  std::function<void()> onComplete_;
  double duration_;
  double delay_ = 0.0;
  double waited_ = 0.0;   // delay counted so far
  double elapsed_ = 0.0;  // seconds since the start, after the delay
  std::int64_t bornFrame_;
  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;
  bool snap_ = false;
  bool unscaled_ = false;
  bool paused_ = false;
  bool pausedByAll_ = false;
  bool started_ = false;
  bool killed_ = false;
};

}  // namespace engine
