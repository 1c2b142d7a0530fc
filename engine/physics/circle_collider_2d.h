#pragma once
// A circle collider; `radius` in local units, scaled by the larger of the object's two scales.
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  static void Describe(ComponentFields<CircleCollider2D>& f);
  std::string_view TypeName() const override { return "CircleCollider2D"; }

  float radius = 0.5f;

  ColliderShape Shape(Vec2 lossyScale) const override;
};

}  // namespace engine
