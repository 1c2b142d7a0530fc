/*
 * Turns two successive sets of touching pairs into enter and exit calls on the components of both
 * objects. A step calls Begin, then Touching for its pairs, then Deliver. Deliver builds the whole
 * event list before it calls anyone, because listeners may change the colliders meanwhile.
 */
#include "engine/physics/contact_tracker.h"

#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener.h"

namespace engine {

void ContactTracker::Begin() {
  // A moved-from map is valid but not guaranteed empty, hence the clear that follows.
  previous_ = std::move(current_);
  current_.clear();
}

void ContactTracker::Touching(Collider2D& a, Collider2D& b, bool trigger) {
  Collider2D* low = &a;
  Collider2D* high = &b;
  // Ordering by serial gives (7, 3) and (3, 7) one key, so two triggers that each find the other
  // make one pair.
  if (high->serial_ < low->serial_) std::swap(low, high);
  current_.try_emplace(Key{low->serial_, high->serial_, trigger}, Pair{low, high, trigger});
}

void ContactTracker::Deliver() {
  std::vector<Event> events;
  // Only trigger pairs have an exit event; a solid pair that ends just drops out of the map.
  for (const auto& [key, pair] : previous_)
    if (pair.trigger && !current_.contains(key)) events.push_back({Kind::TriggerExit, key, pair});
  for (const auto& [key, pair] : current_)
    if (!previous_.contains(key))
      events.push_back({pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, key, pair});
  previous_.clear();

  // Listeners may end pairs that come later in the list: each event checks its colliders again.
  for (const Event& e : events) {
    Collider2D* a = e.pair.a.Get();
    Collider2D* b = e.pair.b.Get();
    if (!a || !b) continue;
    // Exits pass this check, since a collider that was disabled is one of the reasons an overlap
    // ends.
    if (e.kind != Kind::TriggerExit && (!a->touchable() || !b->touchable())) {
      current_.erase(e.key);  // never began, so it never ends
      continue;
    }
    Send(e.kind, *a, *b);
    Send(e.kind, *b, *a);
  }
}

void ContactTracker::Send(Kind kind, Collider2D& self, Collider2D& other) {
  GameObject& object = self.gameObject();
  if (!object.activeInHierarchy() || object.destroying()) return;
  // Handles, so that components added by a listener wait for the next contact.
  std::vector<Handle<Component>> targets;
  for (const auto& c : object.components()) {
    const bool listens = kind == Kind::CollisionEnter ? dynamic_cast<CollisionListener2D*>(c.get()) != nullptr
                                                      : dynamic_cast<TriggerListener2D*>(c.get()) != nullptr;
    if (listens && !c->Expired()) targets.emplace_back(c.get());
  }
  if (targets.empty()) return;

  Collision2D collision;
  if (kind == Kind::CollisionEnter) {
    GameObject& o = other.gameObject();
    collision.collider = &other;
    collision.gameObject = &o;
    collision.rigidbody = other.attachedRigidbody();
    collision.tag = o.tag();
    collision.parent = o.parent();
  }
  // A listener called earlier in this loop may have destroyed a later one, so each handle is
  // resolved just before its call.
  for (const auto& h : targets) {
    Component* c = h.Get();
    if (!c) continue;
    switch (kind) {
      case Kind::TriggerEnter: dynamic_cast<TriggerListener2D*>(c)->OnTriggerEnter2D(other); break;
      case Kind::TriggerExit: dynamic_cast<TriggerListener2D*>(c)->OnTriggerExit2D(other); break;
      case Kind::CollisionEnter: dynamic_cast<CollisionListener2D*>(c)->OnCollisionEnter2D(collision); break;
    }
  }
}

}  // namespace engine
