#pragma once
// Adds the home screen's components and the setting and tutorial popups to a registry.
#include "engine/core/registry.h"

namespace game {

void RegisterHomeComponents(engine::ComponentRegistry& registry);

}  // namespace game
