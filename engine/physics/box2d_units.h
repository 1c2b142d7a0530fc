/*
 * Converts lengths, angles and body types on their way into and out of Box2D; each pair of
 * opposite conversions uses the same constants, so a round trip changes a value only by float
 * rounding.
 */
#pragma once
// Between our world (world units, degrees) and Box2D's (metres, radians). Internal to physics.
#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/core/units.h"
#include "engine/physics/body_type.h"

namespace engine::physics_units {

inline b2Vec2 ToMetres(Vec2 world) { return {world.x * units::kMetresPerWorld, world.y * units::kMetresPerWorld}; }
inline Vec2 ToWorld(b2Vec2 metres) { return {metres.x / units::kMetresPerWorld, metres.y / units::kMetresPerWorld}; }
inline float ToRadians(float degrees) { return degrees * (b2_pi / 180.0f); }
inline float ToDegrees(float radians) { return radians * (180.0f / b2_pi); }

inline b2BodyType ToBox2d(BodyType2D type) {
  switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the enum, which becomes a body that forces cannot move.
  return b2_staticBody;
}

}  // namespace engine::physics_units
