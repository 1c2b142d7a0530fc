#pragma once
// Base of the components the game expects one live instance of. The instance registers itself
// when it is created and clears the reference when destroyed, only if it still refers to
// itself; while the reference is empty, Instance() looks for the first active object of the type.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (!instance_) {
      if (auto* world = engine::World::Current()) instance_ = world->FindFirst<T>();
    }
    return instance_.Get();
  }

 protected:
  void OnCreate() override { instance_ = static_cast<T*>(this); }
  void OnDestroy() override {
    if (instance_.Get() == this) instance_ = nullptr;
  }

 private:
  static inline engine::Handle<T> instance_;
};

}  // namespace game
