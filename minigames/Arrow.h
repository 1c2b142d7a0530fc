#pragma once
// One arrow of the jump mini-game. CharMinigame2 launches the arrows one after another; each flies
// straight to its target and stays there. Its collider, tagged "Arrow", sits on a child object.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tween/tween_ref.h"

namespace game {

class Arrow : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<Arrow>& f);
  std::string_view TypeName() const override { return "Arrow"; }

  // The `arrow` sound, then a linear flight to the target's world position in timeMove seconds.
  void Move();
  // Stops the flight where it is, without completing it.
  void KillMove();
  // Back to where the arrow was when the mini-game started; a flight in progress goes on.
  void ResetPos();

  engine::Handle<engine::GameObject> target;
  float timeMove = 1.5f;
  engine::TweenRef tween;
  engine::Vec2 originPos;

 protected:
  void Start() override;
};

}  // namespace game
