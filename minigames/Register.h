#pragma once
// Adds the mini-games' components to a registry: the jump over arrows, the rings and hat, and the
// hat search.
#include "engine/core/registry.h"

namespace game {

void RegisterMinigameComponents(engine::ComponentRegistry& registry);

}  // namespace game
