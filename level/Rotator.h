#pragma once
// Spins its object about z at a constant speed (degrees per second of game time).
#include "engine/core/registry.h"

namespace game {

class Rotator : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<Rotator>& f) { f.Add("rotationSpeed", &Rotator::rotationSpeed); }
  std::string_view TypeName() const override { return "Rotator"; }

  float rotationSpeed = 100.0f;

 protected:
  void Update() override;
};

}  // namespace game
