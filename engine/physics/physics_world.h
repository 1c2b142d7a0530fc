#pragma once
// The world's 2D physics: one Box2D world stepped once a frame in the physics stage with the
// frame's game time (nothing moves while the time scale is 0). Metres are canvas units / 100, so
// a world unit is units::kMetresPerWorld metres; gravity is -9.81 m/s^2 in y.
//
// Representation. Every active object with an enabled collider or Rigidbody2D is one Box2D body;
// its colliders are that body's fixtures. Without a Rigidbody2D the body is static and follows
// the object's transform. A collider belongs to its own object's body only: colliders on the
// children of a body's object make bodies of their own. A shape scaled to nothing (a tool at
// scale 0) has no fixture and touches nothing. Box2D makes contacts only where one body is dynamic, which suits solid
// contacts but not a dragged tool (a UI object, static or kinematic) brushing a static body-part
// trigger. So the two kinds come from two places:
//   - solid contacts are Box2D's own touching contacts (one body dynamic, as in Box2D);
//   - trigger overlaps come from our own pass after the step: each trigger fixture queries the
//     broad phase and tests its candidates exactly (b2TestOverlap), whatever the body types.
//
// The physics stage, in order:
//   1. sync: bodies, fixtures and types follow the components; every body whose object moved
//      since the last stage (drags, tweens, scripts) is moved there
//   2. step (skipped when the frame's game time is 0, and so are 3 and 4)
//   3. dynamic and kinematic bodies write their positions and rotations back to their objects
//   4. contacts: the touching pairs are compared with the last step's and delivered to the
//      listeners of both objects (see contact_tracker.h), after Box2D has returned
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/contact_tracker.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

class PhysicsWorld final : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world's physics; made on first use (the first collider or body to be enabled).
  static PhysicsWorld& Of(World& world);

  Vec2 gravity() const;  // metres per second squared
  void SetGravity(Vec2 metresPerSecondSquared);

  // One physics stage with this much game time (the world's hook passes the frame's delta time).
  void Step(double seconds);

  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t touchingCount() const { return contacts_.touchingCount(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Body {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;  // in registration order
    Vec2 position;                       // the object's world pose when last synced
    float rotation = 0.0f;
    Vec2 bodyPosition;  // the body's pose as last set or read: metres, radians
    float bodyAngle = 0.0f;
  };

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Rigidbody2D& rigidbody);
  void Remove(Rigidbody2D& rigidbody);
  Body& BodyOf(GameObject& object);
  void DropIfEmpty(GameObject& object);
  void SyncBody(Body& b);
  void SyncFixture(Body& b, Collider2D& collider);
  void WriteBack(Body& b);
  void CollectContacts();

  World& world_;
  std::unique_ptr<b2World> box2d_;
  std::vector<std::unique_ptr<Body>> bodies_;  // in creation order
  std::unordered_map<const GameObject*, Body*> byObject_;
  ContactTracker contacts_;
  std::uint64_t nextSerial_ = 1;
  int hook_ = 0;
};

}  // namespace engine
