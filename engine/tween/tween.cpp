#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {
namespace {
// Frames of a fixed step add up with rounding; a millionth of a second of slack keeps a one
// second tween at exactly 60 frames of 60 Hz, as the sequences' waits do.
constexpr double kSlack = 1e-6;
}  // namespace

Tween::Tween(GameObject& target, std::unique_ptr<TweenTrack> track, float seconds, std::int64_t bornFrame)
    : target_(&target), track_(std::move(track)), duration_(seconds > 0.0f ? seconds : 0.0), bornFrame_(bornFrame) {}

void Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
  loopType_ = type;
}

GameObject* Tween::LiveTarget() const {
  GameObject* o = target_.Get();
  return o && !o->destroying() ? o : nullptr;
}

float Tween::ProgressAt(double elapsed) const {
  const double loop = std::floor((elapsed + kSlack) / duration_);
  const double local = std::max(0.0, elapsed - loop * duration_) / duration_;
  const bool backwards = loopType_ == LoopType::Yoyo && (static_cast<std::int64_t>(loop) & 1) != 0;
  return Evaluate(ease_, static_cast<float>(backwards ? 1.0 - local : local));
}

float Tween::EndProgress() const {
  // A yoyo of an even number of plays ends where it began.
  const bool endsBackwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
  return endsBackwards ? 0.0f : 1.0f;
}

void Tween::Complete(GameObject& target) {
  killed_ = true;
  track_->Apply(target, EndProgress(), snap_);
  // Moved out first: the callback may start tweens, kill this one again or drop its own ref.
  if (auto fn = std::move(onComplete_)) fn();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  GameObject* target = LiveTarget();
  if (!complete || !target) {
    killed_ = true;
    onComplete_ = nullptr;
    return;
  }
  if (!started_) {
    started_ = true;
    track_->Begin(*target);
  }
  Complete(*target);
}

void Tween::Advance(const Time& time) {
  if (killed_) return;
  GameObject* target = LiveTarget();
  if (!target) {
    Kill(false);
    return;
  }
  if (paused_ || pausedByAll_ || time.frameCount() <= bornFrame_) return;
  double dt = unscaled_ ? time.unscaledDeltaTime() : time.deltaTime();
  if (!started_) {
    waited_ += dt;
    if (waited_ + kSlack < delay_) return;
    // The start value is read now, when the run begins; what the delay overshot counts as run.
    started_ = true;
    track_->Begin(*target);
    dt = std::max(0.0, waited_ - delay_);
  }
  elapsed_ += dt;
  if (duration_ <= 0.0 || (loops_ > 0 && elapsed_ + kSlack >= duration_ * loops_)) {
    Complete(*target);
    return;
  }
  track_->Apply(*target, ProgressAt(elapsed_), snap_);
}

}  // namespace engine
