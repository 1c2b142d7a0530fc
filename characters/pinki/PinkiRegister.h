#pragma once
// Adds Pinki's level components to a registry: the controller, its four tools and the bone
// attachment.
#include "engine/core/registry.h"

namespace game {

void RegisterPinkiComponents(engine::ComponentRegistry& registry);

}  // namespace game
