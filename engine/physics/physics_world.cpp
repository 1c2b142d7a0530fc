/*
 * Mirrors enabled colliders and rigidbodies into a Box2D world and carries the results back.
 * Registration creates or drops one Body record per object, found through byObject_ and owned by
 * bodies_. Step then syncs objects into Box2D, simulates, writes moved bodies back, and gathers
 * the touching pairs for contacts_ to deliver. The poses cached in Body tell the two directions
 * apart: a changed object pose means a script moved it, a changed body pose means Box2D did.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/box2d_units.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using namespace physics_units;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shapes thinner than this (half a canvas unit) touch nothing: a tool scaled to 0 is out of play.
constexpr float kSmallestExtent = 0.005f;

// Reads back the pointer that SyncFixture stores in each fixture it creates.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Every fixture the trigger overlaps, exactly, other than its own body's.
class OverlapQuery final : public b2QueryCallback {
 public:
  explicit OverlapQuery(b2Fixture& trigger) : trigger_(trigger) {}
  bool ReportFixture(b2Fixture* other) override {
    b2Body* self = trigger_.GetBody();
    // The query only compares bounding boxes, so the shapes are tested too. Index 0 is the single
    // child that a circle or polygon has.
    if (other->GetBody() != self && b2TestOverlap(trigger_.GetShape(), 0, other->GetShape(), 0, self->GetTransform(),
                                                  other->GetBody()->GetTransform()))
      hits.push_back(other);
    // Returning true keeps the query going; false would stop it at the first candidate.
    return true;
  }
  std::vector<b2Fixture*> hits;

 private:
  b2Fixture& trigger_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world), box2d_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  // A sleeping body would keep stale contacts with bodies that we move by their transforms.
  box2d_->SetAllowSleeping(false);
  hook_ = world_.AddHook(Stage::Physics, [this] { Step(world_.time().deltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  // The hook's lambda captures this, so it must not outlive the object.
  world_.RemoveHook(hook_);
  // The world's objects go before its services, so nothing should be registered; if something
  // is, it must not point into the Box2D world that goes now.
  for (auto& b : bodies_) {
    if (b->rigidbody) {
      b->rigidbody->body_ = nullptr;
      b->rigidbody->physics_ = nullptr;
    }
    for (Collider2D* c : b->colliders) {
      c->fixture_ = nullptr;
      c->physics_ = nullptr;
    }
  }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
  if (auto* p = world.FindService<PhysicsWorld>()) return *p;
  return world.AddService<PhysicsWorld>(world);
}

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = box2d_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { box2d_->SetGravity({g.x, g.y}); }

void PhysicsWorld::Step(double seconds) {
  for (auto& b : bodies_) SyncBody(*b);
  // Without a step contacts_ stays as it was, so a pause produces no enter or exit events.
  if (seconds <= 0.0) return;
  box2d_->Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
  for (auto& b : bodies_) WriteBack(*b);
  CollectContacts();
  // Listeners run from here on and may add, remove or change anything above.
  contacts_.Deliver();
}

// Registration.

PhysicsWorld::Body& PhysicsWorld::BodyOf(GameObject& object) {
  if (auto it = byObject_.find(&object); it != byObject_.end()) return *it->second;
  auto b = std::make_unique<Body>();
  b->object = &object;
  b->position = object.position();
  b->rotation = object.rotation();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToMetres(b->position);
  def.angle = ToRadians(b->rotation);
  b->body = box2d_->CreateBody(&def);
  // Starting with equal cached and real poses keeps the first sync and write-back from seeing a
  // move.
  b->bodyPosition = {def.position.x, def.position.y};
  b->bodyAngle = def.angle;
  Body& ref = *b;
  // The raw pointer stays good when bodies_ grows, because the vector holds unique_ptrs and the
  // Body itself does not move.
  byObject_[&object] = &ref;
  bodies_.push_back(std::move(b));
  return ref;
}

void PhysicsWorld::DropIfEmpty(GameObject& object) {
  auto it = byObject_.find(&object);
  if (it == byObject_.end()) return;
  Body* b = it->second;
  // The body lives as long as a rigidbody or at least one collider is registered on the object.
  if (b->rigidbody || !b->colliders.empty()) return;
  box2d_->DestroyBody(b->body);
  byObject_.erase(it);
  std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
}

void PhysicsWorld::Add(Collider2D& collider) {
  if (collider.physics_) return;
  Body& b = BodyOf(collider.gameObject());
  collider.physics_ = this;
  // A collider that is enabled again gets a new serial, so whatever it touches counts as a new
  // pair, while trigger pairs under the old serial end.
  collider.serial_ = nextSerial_++;
  b.colliders.push_back(&collider);
  SyncFixture(b, collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
  auto it = byObject_.find(&collider.gameObject());
  if (it != byObject_.end()) {
    Body& b = *it->second;
    // The fixture has to go while its body still exists; DropIfEmpty below may destroy the body
    // and the record b refers to.
    if (collider.fixture_) b.body->DestroyFixture(collider.fixture_);
    std::erase(b.colliders, &collider);
  }
  collider.fixture_ = nullptr;
  collider.physics_ = nullptr;
  DropIfEmpty(collider.gameObject());
}

void PhysicsWorld::Add(Rigidbody2D& rb) {
  if (rb.physics_) return;
  Body& b = BodyOf(rb.gameObject());
  // The rejected component keeps null physics_ and body_, so its setters only store values and its
  // OnDisable does nothing.
  if (b.rigidbody) {
    log::Warn("{} has more than one Rigidbody2D; only the first one counts", rb.gameObject().Path());
    return;
  }
  b.rigidbody = &rb;
  rb.physics_ = this;
  rb.body_ = b.body;
  rb.Apply();
  // Velocities come after Apply: BodyOf makes bodies static, Box2D ignores velocities set on a
  // static body, and a change of fixed rotation clears the spin.
  b.body->SetLinearVelocity(ToMetres(rb.velocity_));
  b.body->SetAngularVelocity(ToRadians(rb.angularVelocity_));
}

void PhysicsWorld::Remove(Rigidbody2D& rb) {
  if (rb.physics_ != this) return;
  // Saved while body_ is still set and before the switch to static, which zeroes the body's
  // velocities. Add restores them when the component is enabled again.
  rb.velocity_ = rb.velocity();
  rb.angularVelocity_ = rb.angularVelocity();
  auto it = byObject_.find(&rb.gameObject());
  if (it != byObject_.end() && it->second->rigidbody == &rb) {
    Body& b = *it->second;
    b.rigidbody = nullptr;
    // What stays is a plain collider body.
    b.body->SetType(b2_staticBody);
    b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
    b.body->SetEnabled(true);
    b.body->SetFixedRotation(false);
    b.body->SetGravityScale(1.0f);
  }
  rb.body_ = nullptr;
  rb.physics_ = nullptr;
  DropIfEmpty(rb.gameObject());
}

// The stage.

void PhysicsWorld::SyncBody(Body& b) {
  // Fixtures are checked even when the pose is unchanged, since a new scale, size or offset does
  // not show in it.
  for (Collider2D* c : b.colliders) SyncFixture(b, *c);
  const Vec2 p = b.object->position();
  const float r = b.object->rotation();
  if (p == b.position && r == b.rotation) return;
  const b2Vec2 m = ToMetres(p);
  b.body->SetTransform(m, ToRadians(r));
  b.position = p;
  b.rotation = r;
  // Recording the pose set here stops WriteBack from taking this move for one made by Box2D.
  b.bodyPosition = {m.x, m.y};
  b.bodyAngle = ToRadians(r);
}

void PhysicsWorld::SyncFixture(Body& b, Collider2D& c) {
  const ColliderShape shape = c.Shape(b.object->lossyScale());
  if (c.fixture_ && shape == c.shape_) {
    // Switching the sensor flag needs no new fixture.
    if (c.fixture_->IsSensor() != c.isTrigger) c.fixture_->SetSensor(c.isTrigger);
    return;
  }
  // The collider keeps its serial_ when its fixture is replaced, so a pair that still touches
  // after a resize has the same key and reports no second enter.
  if (c.fixture_) b.body->DestroyFixture(c.fixture_);
  c.fixture_ = nullptr;
  c.shape_ = shape;

  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (shape.kind == ColliderShape::Kind::Box) {
    // Half extents are compared: 0.004 by 1 leaves fixture_ null, and the null makes each later
    // sync try again until the shape has grown.
    if (shape.halfExtents.x < kSmallestExtent || shape.halfExtents.y < kSmallestExtent) return;
    box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, {shape.center.x, shape.center.y}, 0.0f);
    def.shape = &box;
  } else {
    if (shape.radius < kSmallestExtent) return;
    circle.m_radius = shape.radius;
    circle.m_p = {shape.center.x, shape.center.y};
    def.shape = &circle;
  }
  def.density = 1.0f;
  def.friction = 0.4f;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  // CreateFixture clones the shape, so the local box and circle may go out of scope.
  c.fixture_ = b.body->CreateFixture(&def);
}

void PhysicsWorld::WriteBack(Body& b) {
  if (!b.rigidbody || b.body->GetType() == b2_staticBody || !b.body->IsEnabled()) return;
  // Only what Box2D changed is written, so a resting body does not creep by rounding.
  const b2Vec2 now = b.body->GetPosition();
  if (now.x != b.bodyPosition.x || now.y != b.bodyPosition.y) b.object->SetPosition(ToWorld(now));
  const float angle = b.body->GetAngle();
  if (angle != b.bodyAngle) {
    // The body's angle is a world angle, but the object takes a local one: 90 degrees under a
    // parent at 30 is stored as 60.
    const float parent = b.object->parent() ? b.object->parent()->rotation() : 0.0f;
    b.object->SetLocalRotation(ToDegrees(angle) - parent);
  }
  b.bodyPosition = {now.x, now.y};
  b.bodyAngle = angle;
  // Read back from the object, not computed, because the conversions may round. The next SyncBody
  // compares exactly and would otherwise move the body for nothing.
  b.position = b.object->position();
  b.rotation = b.object->rotation();
}

void PhysicsWorld::CollectContacts() {
  contacts_.Begin();
  for (b2Contact* c = box2d_->GetContactList(); c; c = c->GetNext()) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    // Box2D also lists contacts whose bounding boxes merely overlap, hence IsTouching. Pairs with
    // a sensor are left to the pass below.
    if (!c->IsTouching() || fa->IsSensor() || fb->IsSensor()) continue;
    contacts_.Touching(*ColliderOf(fa), *ColliderOf(fb), false);
  }
  for (auto& b : bodies_) {
    // A disabled body's fixtures have no broad-phase proxies, and GetAABB(0) needs one.
    if (!b->body->IsEnabled()) continue;
    for (Collider2D* c : b->colliders) {
      if (!c->fixture_ || !c->fixture_->IsSensor()) continue;
      OverlapQuery query(*c->fixture_);
      box2d_->QueryAABB(&query, c->fixture_->GetAABB(0));
      // The other fixture may be solid or a trigger; either way the pair counts as a trigger pair.
      for (b2Fixture* other : query.hits) contacts_.Touching(*c, *ColliderOf(other), true);
    }
  }
}

}  // namespace engine
