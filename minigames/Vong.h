#pragma once
// One ring of the ring-and-hat mini-game, or the hat-carrying last object (the same class with
// hat images). The spawner places it and sends it sideways to the target in 10 s.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/tween/tween_ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

class Vong : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<Vong>& f);
  std::string_view TypeName() const override { return "Vong"; }

  static constexpr float kFlightSeconds = 10.0f;

  // The anchored position (x, y) inside the spawner.
  void RandomPos(engine::Vec2 position);
  // Linear flight to (x of targetVong, the ring's own world y).
  void Move(const engine::GameObject& targetVong);
  // Freezes the ring where it is.
  void KillTween();

  engine::Handle<engine::RectTransform> rect;
  std::vector<engine::Handle<engine::GameObject>> hats;
  engine::TweenRef tween;

 protected:
  // Shows hat image k = (current level + 1) / 3 (1-based) and hides the others.
  void Start() override;
};

}  // namespace game
