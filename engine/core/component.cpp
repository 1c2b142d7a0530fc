/*
 * Switches a component on and off and passes its sequence calls to the world's sequences. live_
 * remembers whether OnEnable is still owed an OnDisable, so neither hook runs twice in a row here.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

World& Component::world() const { return *object_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // On an inactive object only the flag changes; no hook runs.
  if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
  if (value && !live_) {
    // Set before the hook, so an OnEnable that calls SetEnabled(false) still gets its OnDisable.
    live_ = true;
    OnEnable();
  } else if (!value && live_) {
    live_ = false;
    OnDisable();
  }
}

SequenceRef Component::StartSequence(std::string name, Task task) {
  if (!object_ || !object_->world() || !object_->activeInHierarchy() || destroyed_) {
    log::Warn("sequence {} not started: {} is inactive", name,
              object_ ? object_->Path() : std::string("a detached component"));
    return {};
  }
  return object_->world()->sequences().Start(std::move(name), this, std::move(task));
}

void Component::StopSequence(const SequenceRef& ref) {
  if (object_ && object_->world()) object_->world()->sequences().Stop(ref);
}

void Component::StopAllSequences() {
  if (sequences_ > 0 && object_ && object_->world()) object_->world()->sequences().StopAll(this);
}

}  // namespace engine
