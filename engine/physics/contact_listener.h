#pragma once
// What a component implements to hear about its object's contacts. The physics world calls
// these right after its step, in the physics stage of the frame, never from inside Box2D: a
// listener may destroy objects, disable colliders or change body types as it likes.
//
// Both objects of a pair hear about it, every component of each object that implements the
// interface (enabled or not, so that a contact can switch a behaviour on), as long as the object
// is active in the hierarchy.
#include <string>
#include <string_view>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A solid contact as seen from one side: everything here is about the OTHER collider. The
// pointers are valid for the duration of the call.
struct Collision2D {
  Collider2D* collider = nullptr;    // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody2D* rigidbody = nullptr;  // its object's body component, null for a plain collider
  std::string tag;                   // its object's tag
  GameObject* parent = nullptr;      // its object's parent, null for a root
  bool CompareTag(std::string_view t) const { return tag == t; }
};

// Trigger (sensor) overlaps: enter when two colliders, one of them a trigger, start to overlap;
// exit when they stop, or when one of them is disabled, deactivated or stops being simulated.
class TriggerListener2D {
 public:
  virtual ~TriggerListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

// Solid contacts: enter when two solid colliders start touching (Box2D reports these only where
// at least one body is dynamic).
class CollisionListener2D {
 public:
  virtual ~CollisionListener2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
