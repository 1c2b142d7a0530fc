/*
 * Builds the box's shape in metres from its local offset and size under the object's scale.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/core/units.h"

namespace engine {

void BoxCollider2D::Describe(ComponentFields<BoxCollider2D>& f) {
  f.Add<bool>("isTrigger", &BoxCollider2D::isTrigger)
      .Add<Vec2>("offset", &BoxCollider2D::offset)
      .Add("size", &BoxCollider2D::size);
}

ColliderShape BoxCollider2D::Shape(Vec2 lossyScale) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = offset.Scaled(lossyScale) * units::kMetresPerWorld;
  // abs keeps a mirrored object's extents positive: size.x 2 at scale -3 is 6 world units wide, so
  // 3 from centre to edge.
  s.halfExtents =
      Vec2{std::abs(size.x * lossyScale.x), std::abs(size.y * lossyScale.y)} * (0.5f * units::kMetresPerWorld);
  return s;
}

}  // namespace engine
