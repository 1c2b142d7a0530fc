#pragma once
// A multicast event without parameters. A subscriber is identified by (object, operation), so
// removing a subscription that was never made does nothing, and adding the same pair twice adds
// it twice (as a delegate list would). Subscribers may add or remove anyone during a raise:
// the raise walks the list as it was when it began and skips entries removed since.
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Event {
 public:
  // Identity of a subscription: the object and the bytes of its member-function pointer.
  struct Key {
    const void* object = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const Key& o) const {
      return object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };

  template <class T>
  void Add(T* object, void (T::*method)()) {
    auto call = [object, method] { (object->*method)(); };
    AddEntry(MakeKey(object, method), std::move(call), Guard(object));
  }
  template <class T>
  void Remove(T* object, void (T::*method)()) {
    RemoveEntry(MakeKey(object, method));
  }

  // For free functions and lambdas: the caller names the identity with a pointer of its own.
  void Add(const void* id, std::function<void()> fn) {
    Key key;
    key.object = id;
    AddEntry(key, std::move(fn), {});
  }
  void Remove(const void* id) {
    Key key;
    key.object = id;
    RemoveEntry(key);
  }

  void Raise() {
    auto snapshot = entries_;  // shared entries: removal during the raise marks them dead
    for (auto& e : snapshot) {
      if (e->removed) continue;
      if (e->guarded && e->alive.expired()) continue;  // its object is gone
      e->fn();
    }
  }

  std::size_t Count() const { return entries_.size(); }
  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

 private:
  struct Entry {
    Key key;
    std::function<void()> fn;
    std::weak_ptr<const void> alive;
    bool guarded = false;
    bool removed = false;
  };

  template <class T>
  static Key MakeKey(T* object, void (T::*method)()) {
    static_assert(sizeof(method) <= sizeof(Key::method));
    Key key;
    key.object = object;
    std::memcpy(key.method, &method, sizeof(method));
    return key;
  }

  struct GuardToken {
    std::weak_ptr<const void> alive;
    bool guarded = false;
  };
  template <class T>
  static GuardToken Guard(T* object) {
    if constexpr (std::is_base_of_v<Trackable, T>) {
      return {object->LifeToken(), true};
    } else {
      return {};
    }
  }

  void AddEntry(Key key, std::function<void()> fn, GuardToken guard) {
    auto e = std::make_shared<Entry>();
    e->key = key;
    e->fn = std::move(fn);
    e->alive = guard.alive;
    e->guarded = guard.guarded;
    entries_.push_back(std::move(e));
  }

  // Removes the last subscription with this identity, like removing a delegate.
  void RemoveEntry(const Key& key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if ((*it)->key == key) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
