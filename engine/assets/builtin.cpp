#include "engine/assets/builtin.h"

#include "engine/physics/register.h"
#include "engine/ui/register.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterUiComponents(registry);
  RegisterPhysicsComponents(registry);
}

}  // namespace engine
