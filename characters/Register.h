#pragma once
// Adds the character levels' components to a registry: each level's controller and tools, and
// the scratch-surface sound the wipe and paint tools use.
#include "engine/core/registry.h"

namespace game {

void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace game
