#pragma once
// A world with physics and a journal of every contact callback, "frame object event other".
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/support/world_fixture.h"

namespace engine::testing {

class ContactJournal : public Component, public TriggerListener2D, public CollisionListener2D {
 public:
  explicit ContactJournal(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override {
    Note("enter", other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    Note("exit", other.gameObject().name());
    if (onExit) onExit(other);
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Note("hit", c.gameObject->name());
    if (onHit) onHit(c);
  }
  std::function<void(Collider2D&)> onEnter;
  std::function<void(Collider2D&)> onExit;
  std::function<void(const Collision2D&)> onHit;

 private:
  void Note(const char* what, const std::string& other) {
    log_->push_back(gameObject().name() + " " + what + " " + other);
  }
  std::vector<std::string>* log_;
};

class PhysicsTest : public WorldTest {
 protected:
  PhysicsWorld& physics() { return PhysicsWorld::Of(*world); }

  // An object with a box collider and a journal; `parent` null makes a root in world units.
  BoxCollider2D* Box(const std::string& name, Vec2 position, Vec2 size, bool trigger, GameObject* parent = nullptr) {
    GameObject* o = Make(name, parent);
    o->SetLocalPosition(position);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = trigger;
    o->AddComponent<ContactJournal>(&log);
    return box;
  }
  // A stand-in for a canvas: its children are laid out in canvas units.
  GameObject* Canvas() {
    GameObject* c = Make("Canvas");
    c->SetLocalScale({1.0f / units::kCanvasPerWorld, 1.0f / units::kCanvasPerWorld});
    return c;
  }
  // The journal since the last call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
};

}  // namespace engine::testing
