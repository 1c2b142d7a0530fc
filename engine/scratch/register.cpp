/*
 * Registers the ScratchSurface type in the given registry under its own class name.
 */
#include "engine/scratch/register.h"

#include "engine/core/registry.h"
#include "engine/scratch/scratch_surface.h"

namespace engine {

void RegisterScratchComponents(ComponentRegistry& registry) { registry.Add<ScratchSurface>("ScratchSurface"); }

}  // namespace engine
