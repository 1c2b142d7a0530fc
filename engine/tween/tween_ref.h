#pragma once
// What game code keeps of a tween: a handle that reads empty once the tween has ended (completed
// or killed) and does nothing then. Settings chain:
//
//   tween::MoveTo(*card, {0.0f, 0.4f}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Land(); });
#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenRef& SetEase(Ease ease);
  // count: the number of plays (1 is once); -1 loops forever.
  TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
  // Values written are rounded to whole units (canvas units for the UI).
  TweenRef& SetSnapping(bool snap = true);
  // Runs on real time instead of game time: popups animate while the time scale is 0.
  TweenRef& SetUnscaled(bool unscaled = true);
  TweenRef& SetDelay(float seconds);
  // Runs once, after the last value was written. It may start or kill tweens.
  TweenRef& OnComplete(std::function<void()> fn);

  // complete: jump to the end value and run the completion callback first.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  // Not ended and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  // Not ended yet.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

 private:
  // The tween while it has not ended.
  Tween* Live() const;
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
