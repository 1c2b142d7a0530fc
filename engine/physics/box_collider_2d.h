#pragma once
// A rectangle collider centred on the object (plus offset), `size` in local units.
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  static void Describe(ComponentFields<BoxCollider2D>& f);
  std::string_view TypeName() const override { return "BoxCollider2D"; }

  Vec2 size{1.0f, 1.0f};

  ColliderShape Shape(Vec2 lossyScale) const override;
};

}  // namespace engine
