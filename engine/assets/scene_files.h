#pragma once
// Scene files: assets/scenes/<file>.json, each {"name": "Home", "roots": [objects ...]}.
#include <string>
#include <vector>

namespace engine {

class AssetCatalogue;
class World;

// Registers every scenes/*.json of the catalogue's folder as a World scene under its "name"
// (the file's stem when it has none). Loading one builds all its roots off-world and adds them
// only when every one succeeded; a broken file fails the load (World logs the DataError) and
// leaves the new scene empty. A file too broken to name itself registers under its stem and
// fails when loaded. Returns the registered names, sorted by file name.
std::vector<std::string> RegisterSceneFiles(World& world, AssetCatalogue& catalogue);

}  // namespace engine
