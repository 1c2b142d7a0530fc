#pragma once
// A component: behaviour attached to one object. Game classes derive from it.
//
// Hooks, in the order they fire in an object's life:
//   OnCreate     once, when the component joins the world (its object instantiated, or the
//                component added to a live object)
//   OnEnable     each time it becomes enabled and its object active in the hierarchy
//   Start        once, before its first Update
//   Update       every frame while enabled and active (update stage)
//   LateUpdate   every frame while enabled and active (late stage)
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when its object is destroyed (at the end of the frame Destroy was called)
// OnApplicationPause(paused) and OnApplicationQuit() go to every live component.
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class World;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  World& world() const;
  // The type name used in logs and data files; each registered type overrides it.
  virtual std::string_view TypeName() const { return "Component"; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed sequences owned by this component (see sequence.h).
  SequenceRef StartSequence(std::string name, Task task);
  void StopSequence(const SequenceRef& ref);
  void StopAllSequences();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Sequence;
  GameObject* object_ = nullptr;
  int sequences_ = 0;     // running sequences this component owns; most own none
  std::size_t slot_ = 0;  // index in the world's update list
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
};

}  // namespace engine
