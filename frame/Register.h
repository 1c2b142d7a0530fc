#pragma once
// Adds the game frame's components (and the service stand-ins they call) to a registry.
#include "engine/core/registry.h"

namespace game {

void RegisterFrameComponents(engine::ComponentRegistry& registry);

}  // namespace game
