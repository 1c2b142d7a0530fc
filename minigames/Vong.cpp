/*
 * Places a ring, flies it sideways and can stop it on the way. The spawner calls RandomPos and
 * then Move; the tween kept by Move is what KillTween later stops. Start, completion and kill are
 * each reported through TraceTravel.
 */
#include "minigames/Vong.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "frame/PrefController.h"
#include "minigames/TravelTrace.h"

namespace game {

void Vong::Describe(engine::ComponentFields<Vong>& f) { f.Add("rect", &Vong::rect).Add("hats", &Vong::hats); }

void Vong::Start() {
  if (hats.empty()) return;
  // Levels 2-4 show the first hat, 5-7 the second ...; k = 0 or beyond the list shows none.
  const int k = (PrefController::CurrentLevel() + 1) / 3;
  for (std::size_t i = 0; i < hats.size(); ++i)
    if (hats[i]) hats[i]->SetActive(static_cast<int>(i) + 1 == k);
}

// Nothing is random here: the caller has picked the position. Without a rect transform it is
// applied as a plain local position.
void Vong::RandomPos(engine::Vec2 position) {
  engine::RectTransform* r = rect ? rect.Get() : gameObject().GetComponent<engine::RectTransform>();
  if (r) {
    r->SetAnchoredPosition(position);
  } else {
    gameObject().SetLocalPosition(position);
  }
}

void Vong::Move(const engine::GameObject& targetVong) {
  const engine::Vec2 to{targetVong.position().x, gameObject().position().y};
  // The callback holds a handle and not a bare pointer, so a tween that completes after the ring
  // is gone reports nothing.
  engine::Handle<Vong> self(this);
  tween = engine::tween::MoveTo(gameObject(), to, kFlightSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (self) TraceTravel(self->gameObject(), "complete");
  });
  TraceTravel(gameObject(), "start", kFlightSeconds);
}

void Vong::KillTween() {
  if (!tween) return;
  tween.Kill(false);
  // With the reference emptied, a second call returns at the top and writes no second "kill"
  // event.
  tween = engine::TweenRef();
  TraceTravel(gameObject(), "kill");
}

}  // namespace game
