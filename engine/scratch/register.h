#pragma once
// Adds the scratch-card surface (ScratchSurface) to a registry.
namespace engine {

class ComponentRegistry;

void RegisterScratchComponents(ComponentRegistry& registry);

}  // namespace engine
