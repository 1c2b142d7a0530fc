/*
 * Turns the object a little each frame: at speed 100, a 0.02 s frame adds 2 degrees.
 */
#include "level/Rotator.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

void Rotator::Update() {
  auto& o = gameObject();
  o.SetLocalRotation(o.localRotation() + rotationSpeed * static_cast<float>(world().time().deltaTime()));
}

}  // namespace game
