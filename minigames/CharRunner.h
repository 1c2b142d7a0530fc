#pragma once
// How the jump mini-game's character gets from floor to floor: a jump only sets its vertical
// velocity, so while an attempt is under way (from its first jump to a hit or the win) this keeps
// the character moving sideways at `speed` world units per second, on the ground and in the air.
// Against a step it pushes until a jump lifts it over. When the attempt stops, so does it.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace game {

class CharMinigame2;

class CharRunner : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<CharRunner>& f);
  std::string_view TypeName() const override { return "CharRunner"; }

  float speed = 0.12f;
  bool running() const { return running_; }

 protected:
  void Update() override;

 private:
  bool running_ = false;
};

}  // namespace game
