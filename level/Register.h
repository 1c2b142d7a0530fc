#pragma once
// Adds the level scene's components to a registry: the controller, options, dragging, popups.
#include "engine/core/registry.h"

namespace game {

void RegisterLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
