#include "minigames/CharRunner.h"

#include "engine/core/object.h"
#include "minigames/CharMinigame2.h"

namespace game {

void CharRunner::Describe(engine::ComponentFields<CharRunner>& f) { f.Add("speed", &CharRunner::speed); }

void CharRunner::Update() {
  auto* character = gameObject().GetComponent<CharMinigame2>();
  engine::Rigidbody2D* body = character ? character->rb.Get() : nullptr;
  if (!body) return;
  const bool run = character->isArrowMove && !character->isLose && !character->isWin;
  if (run) {
    body->SetVelocity({speed, body->velocity().y});
  } else if (running_) {
    // A body the glide to the hat has made kinematic must not drift off the glide either.
    const bool dynamic = body->bodyType() == engine::BodyType2D::Dynamic;
    body->SetVelocity({0.0f, dynamic ? body->velocity().y : 0.0f});
  }
  running_ = run;
}

}  // namespace game
