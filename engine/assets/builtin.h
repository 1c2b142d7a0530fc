#pragma once
// Every component type of the engine that data files may name, in one call; the app fills its
// catalogue's registry with this, then adds the game's own types.
namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
