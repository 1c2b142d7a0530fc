#pragma once
// Plays named states on its object: each moves the object's local position and scale and fades
// its alpha (the object's CanvasGroup, else its Graphic, else a value kept here) by keyframes.
//
// Time: the state advances in the late stage by the frame's game time, or real time when
// unscaled (popups animate while the time scale is 0), from the frame after Play: a state
// played in frame N is at 0 through frame N and at k frames' time in frame N + k. A disabled
// animator holds still. Play emits the trace event `animator` {path, state}.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace engine {

class Animator final : public Component {
 public:
  // Data files: controller (an animator file's name), states (inline, instead of a file),
  // defaultState, unscaledTime.
  static void Describe(ComponentFields<Animator>& f);
  std::string_view TypeName() const override { return "Animator"; }

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return data_.get(); }
  bool HasState(std::string_view state) const;

  // Starts a state from its beginning, even the one playing. An unknown state logs a warning
  // and changes nothing.
  void Play(std::string_view state);
  // The state playing on layer 0; empty before the first Play.
  const std::string& currentState() const { return current_ ? current_->name : none_; }
  // Seconds played over the state's length: past 1 once a non-looping state ended, and the
  // number of laps so far for a looping one. 0 before any state, 1 for a state of no length.
  float normalizedTime() const;
  double stateTime() const { return time_; }

  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  bool unscaledTime() const { return unscaledTime_; }
  // The alpha the states gave last (1 before any state keyed one).
  float alpha() const { return alpha_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void ResolveController();
  void Restart(const AnimatorState& state);
  void Apply();

  AnimatorControllerName controllerName_;
  InlineAnimatorStates inline_;
  std::string defaultState_;
  bool unscaledTime_ = false;

  std::shared_ptr<const AnimatorController> data_;
  const AnimatorState* current_ = nullptr;
  double time_ = 0.0;
  std::int64_t playedFrame_ = -1;
  float alpha_ = 1.0f;
  static inline const std::string none_;
};

}  // namespace engine
