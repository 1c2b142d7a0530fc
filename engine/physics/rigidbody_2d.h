#pragma once
// A body component: makes its object's colliders one Box2D body of a chosen type. Without it an
// object's colliders form a static body that follows the object's transform.
//
// Velocities are in world units per second (the object's own space), angles in degrees. The
// settings apply at once when the body exists (the object active and the component enabled) and
// are kept for when it is made again.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/body_type.h"

class b2Body;

namespace engine {

class PhysicsWorld;

class Rigidbody2D final : public Component {
 public:
  static void Describe(ComponentFields<Rigidbody2D>& f);
  std::string_view TypeName() const override { return "Rigidbody2D"; }

  BodyType2D bodyType() const { return type_; }
  // Changing the type keeps the current contacts: a body that already touches something does not
  // report a second enter for it.
  void SetBodyType(BodyType2D type);

  Vec2 velocity() const;
  void SetVelocity(Vec2 worldUnitsPerSecond);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Off: the body takes no part in the world at all (no motion, no contacts).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  // Kilograms, from the colliders' areas at 1 kg per square metre (1 without colliders).
  float mass() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Apply();  // pushes the settings to the body

  PhysicsWorld* physics_ = nullptr;  // while registered
  b2Body* body_ = nullptr;           // owned by the physics world
  BodyType2D type_ = BodyType2D::Dynamic;
  Vec2 velocity_;  // kept while there is no body
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  bool simulated_ = true;
  bool freezeRotation_ = false;
};

}  // namespace engine
