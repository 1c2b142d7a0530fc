/*
 * Finds the scene files on disk and registers a loader for each with the World. Files are read
 * here only to learn their names; the objects are built when a scene is loaded.
 */
#include "engine/assets/scene_files.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"

namespace engine {

std::vector<std::string> RegisterSceneFiles(World& world, AssetCatalogue& catalogue) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With ec passed, a missing folder gives an empty range, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(catalogue.root() / "scenes", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps registration order stable.
  std::sort(files.begin(), files.end());

  std::vector<std::string> names;
  for (const auto& file : files) {
    std::string name = file.stem().string();
    try {
      if (const auto doc = catalogue.ReadCached(file); doc && doc->is_object())
        if (const auto it = doc->find("name"); it != doc->end() && it->is_string()) name = it->get<std::string>();
    } catch (const DataError& e) {
      // Registered all the same, so that loading it reports the fault where it matters.
      log::Warn("scene file {} is broken: {}", file.string(), e.what());
    }
    // The catalogue is captured by reference and must outlive the registered scenes; the path is
    // copied.
    world.RegisterScene(name, [&catalogue, file](World& w, Scene& scene) {
      auto roots = catalogue.BuildScene(file);
      for (auto& root : roots) w.AddRoot(std::move(root), scene);
    });
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace engine
