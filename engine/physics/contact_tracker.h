#pragma once
// The pairs of colliders that touch after one physics step, and the events that the difference
// from the step before makes. Delivery goes to both objects' listeners (contact_listener.h).
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Collider2D;

class ContactTracker {
 public:
  // Starts the list of this step's touching pairs.
  void Begin();
  // A pair touches now. Trigger pairs and solid pairs are separate pairs: a collider that turns
  // into a trigger while touching ends the one and begins the other. Repeats are ignored.
  void Touching(Collider2D& a, Collider2D& b, bool trigger);
  // Compares with the last step and calls the listeners: first every exit, then every enter,
  // each in the order the colliders were registered. A pair whose collider was destroyed ends
  // silently (there is nothing left to hand over); an enter whose collider stopped taking part
  // during this delivery is dropped.
  void Deliver();

  std::size_t touchingCount() const { return current_.size(); }

 private:
  using Key = std::tuple<std::uint64_t, std::uint64_t, bool>;  // serials (low, high), trigger
  struct Pair {
    Handle<Collider2D> a, b;  // a has the lower serial
    bool trigger = false;
  };
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    Kind kind;
    Key key;
    Pair pair;
  };

  static void Send(Kind kind, Collider2D& self, Collider2D& other);

  std::map<Key, Pair> previous_, current_;
};

}  // namespace engine
