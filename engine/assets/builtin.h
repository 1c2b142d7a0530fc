#pragma once
// Every component type of the engine that data files may name, in one call; the app fills its
// catalogue's registry with this, then adds the game's own types.
namespace engine {

class AssetCatalogue;
class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

// Hands the engine's look-ups that field readers ask their BindContext for (the clip library,
// the skeleton and animator catalogues) on from the world to every load of `catalogue`.
void ProvideEngineLookups(AssetCatalogue& catalogue);

}  // namespace engine
