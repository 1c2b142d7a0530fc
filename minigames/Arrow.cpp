/*
 * Flies one object to a target with a linear tween and can stop or rewind it. Move keeps the
 * tween's reference, KillMove uses that reference to stop the flight, and ResetPos only writes the
 * position noted in Start.
 */
#include "minigames/Arrow.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "frame/SoundController.h"
#include "minigames/TravelTrace.h"

namespace game {

void Arrow::Describe(engine::ComponentFields<Arrow>& f) {
  f.Add("target", &Arrow::target).Add("timeMove", &Arrow::timeMove);
}

void Arrow::Start() { originPos = gameObject().position(); }

void Arrow::Move() {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->arrow, 1.0f);
  if (!target) return;
  engine::Handle<Arrow> self(this);
  tween = engine::tween::MoveTo(gameObject(), target->position(), timeMove)
              .SetEase(engine::Ease::Linear)
              .OnComplete([self] {
                if (self) TraceTravel(self->gameObject(), "complete");
              });
  TraceTravel(gameObject(), "start", timeMove);
}

void Arrow::KillMove() {
  if (!tween) return;
  tween.Kill(false);
  // With the reference emptied, a second KillMove returns at its first test and traces nothing.
  tween = engine::TweenRef();
  TraceTravel(gameObject(), "kill");
}

void Arrow::ResetPos() { gameObject().SetPosition(originPos); }

}  // namespace game
