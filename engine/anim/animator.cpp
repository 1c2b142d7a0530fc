/*
 * Plays one keyframed state at a time on the component's object. Controller data comes from the
 * prefab or the world's catalogue, Restart points at a state inside it and zeroes the clock,
 * LateUpdate moves the clock on, and Apply samples the state there and writes the results to the
 * object. OnEnable resolves nothing itself, so it relies on OnCreate or SetController having
 * supplied the data first.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Animator::Describe(ComponentFields<Animator>& f) {
  f.Add("controller", &Animator::controllerName_)
      .Add("states", &Animator::inline_)
      .Add("defaultState", &Animator::defaultState_)
      .Add("unscaledTime", &Animator::unscaledTime_);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  data_ = std::move(controller);
  // This pointer reaches into the controller just released and could dangle. Nothing plays again
  // until Play or the next OnEnable.
  current_ = nullptr;
  time_ = 0.0;
}

bool Animator::HasState(std::string_view state) const { return data_ && data_->Find(state); }

void Animator::OnCreate() { ResolveController(); }

// States written in the prefab win over a named file; a file the binder did not read yet is
// read now, and a bad one is reported (the object is already being built, nothing can fail).
void Animator::ResolveController() {
  // Play calls this too, so a file that failed to load is tried again on the next Play.
  if (data_) return;
  if (inline_.data) {
    data_ = inline_.data;
  } else if (controllerName_.data) {
    data_ = controllerName_.data;
  } else if (!controllerName_.name.empty()) {
    auto* catalogue = world().FindService<AnimatorCatalogue>();
    if (!catalogue) {
      log::Error("Animator {}: no animator catalogue to read '{}' from", gameObject().Path(), controllerName_.name);
      return;
    }
    try {
      data_ = catalogue->Load(controllerName_.name);
    } catch (const DataError& e) {
      log::Error("Animator {}: {}", gameObject().Path(), e.what());
    }
  }
}

void Animator::OnEnable() {
  // The component's own default wins over the controller's. Inline states bring no default, so
  // they need defaultState to start by themselves.
  const std::string& initial = !defaultState_.empty() ? defaultState_ : (data_ ? data_->defaultState : none_);
  if (initial.empty()) return;
  if (const AnimatorState* s = data_ ? data_->Find(initial) : nullptr) {
    Restart(*s);
  } else {
    log::Warn("Animator {}: no default state '{}'", gameObject().Path(), initial);
  }
}

void Animator::Play(std::string_view state) {
  ResolveController();
  const AnimatorState* s = data_ ? data_->Find(state) : nullptr;
  if (!s) {
    log::Warn("Animator {}: no state '{}'", gameObject().Path(), state);
    return;
  }
  world().trace().Emit("animator", {{"path", gameObject().Path()}, {"state", std::string(state)}});
  Restart(*s);
}

void Animator::Restart(const AnimatorState& state) {
  current_ = &state;
  time_ = 0.0;
  // Without a world there is no frame to wait out; -1 lets the first LateUpdate count its time.
  playedFrame_ = gameObject().world() ? world().time().frameCount() : -1;
}

float Animator::normalizedTime() const {
  if (!current_) return 0.0f;
  if (current_->length <= 0.0f) return 1.0f;
  return static_cast<float>(time_ / current_->length);
}

void Animator::LateUpdate() {
  if (!current_) return;
  const Time& t = world().time();
  if (t.frameCount() > playedFrame_) time_ += unscaledTime_ ? t.unscaledDeltaTime() : t.deltaTime();
  Apply();
}

void Animator::Apply() {
  const AnimatorState& s = *current_;
  const double length = s.length;
  double at = time_;
  // A zero length must not reach fmod, which would give NaN. With a length of 0.5 and 1.2 seconds
  // played, a looping state samples at 0.2 and any other holds at 0.5.
  if (length <= 0.0)
    at = 0.0;
  else if (s.loop)
    at = std::fmod(time_, length);
  else
    at = std::min(time_, length);
  const auto local = static_cast<float>(at);
  GameObject& o = gameObject();
  if (s.position) o.SetLocalPosition(s.position->Sample(local));
  if (s.scale) o.SetLocalScale(s.scale->Sample(local));
  if (s.alpha) {
    alpha_ = s.alpha->Sample(local);
    if (auto* group = o.GetComponent<CanvasGroup>())
      group->alpha = alpha_;
    else if (auto* graphic = o.GetComponent<Graphic>())
      graphic->color.a = alpha_;
  }
}

}  // namespace engine
