#pragma once
// Base of the 2D colliders. A collider gives its object a shape in the physics world while it is
// enabled and its object active; sizes and offsets are in the object's local units (canvas
// units for UI elements) and follow the object's scale. Changes to the fields, to the object's
// transform or scale, are picked up at the start of the next physics stage.
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A collider's shape in metres, in its body's frame.
struct ColliderShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 center;       // metres from the body's origin, before the body's rotation
  Vec2 halfExtents;  // boxes
  float radius = 0;  // circles
  bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
 public:
  // Triggers only report overlaps; solid colliders also push dynamic bodies.
  bool isTrigger = false;
  // Shift of the shape from the object's origin, local units.
  Vec2 offset;

  bool CompareTag(std::string_view tag) const;
  // The object's body component, or null when the collider sits on a plain (static) body.
  Rigidbody2D* attachedRigidbody() const;
  // Taking part in the physics world right now (enabled, active, and its body simulated).
  bool touchable() const;

  // The shape for an object of this world scale. Subclasses say what they are.
  virtual ColliderShape Shape(Vec2 lossyScale) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  PhysicsWorld* physics_ = nullptr;  // while registered
  b2Fixture* fixture_ = nullptr;     // owned by the Box2D body
  ColliderShape shape_;              // what fixture_ was made from
  std::uint64_t serial_ = 0;         // registration order; orders contact delivery
};

}  // namespace engine
