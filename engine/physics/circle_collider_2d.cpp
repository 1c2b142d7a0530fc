/*
 * Builds the circle's shape in metres from its local offset and radius under the object's scale.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/units.h"

namespace engine {

void CircleCollider2D::Describe(ComponentFields<CircleCollider2D>& f) {
  f.Add<bool>("isTrigger", &CircleCollider2D::isTrigger)
      .Add<Vec2>("offset", &CircleCollider2D::offset)
      .Add("radius", &CircleCollider2D::radius);
}

ColliderShape CircleCollider2D::Shape(Vec2 lossyScale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = offset.Scaled(lossyScale) * units::kMetresPerWorld;
  // The shape stays a circle under uneven scale, and mirroring cannot make it negative: radius 0.5
  // at scale (-2, 1) gives 1 world unit.
  s.radius = std::abs(radius) * std::max(std::abs(lossyScale.x), std::abs(lossyScale.y)) * units::kMetresPerWorld;
  return s;
}

}  // namespace engine
