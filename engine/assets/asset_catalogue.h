#pragma once
// The asset catalogue: the assets folder, its prefabs, scenes and resources by path. One per
// world, as a service:
//
//   auto& assets = world.AddService<AssetCatalogue>(world, dataDir);
//   RegisterEngineComponents(assets.components());
//   auto op = assets.InstantiateAsync("Dragon", levelRoot);  // done at the next frame
//   op->OnCompleted([](InstantiateOperation& done) { ... done.instance() ... });
//
// Files: prefabs/<name>.json (names may contain '/'), scenes/*.json, resources.json (see
// resource_map.h). Parsed files are cached until UnloadUnusedAssets.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/instantiate_operation.h"
#include "engine/assets/prefab_loader.h"
#include "engine/assets/resource_map.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

// The assets folder when none is given: $MENDABLES_ASSETS, else the source tree's assets/.
std::filesystem::path DefaultAssetsFolder();

class AssetCatalogue final : public WorldService {
 public:
  explicit AssetCatalogue(World& world, std::filesystem::path root = DefaultAssetsFolder(),
                          ComponentRegistry components = {});
  ~AssetCatalogue() override;
  AssetCatalogue(const AssetCatalogue&) = delete;
  AssetCatalogue& operator=(const AssetCatalogue&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // The component types data files may name; fill it before the first load.
  ComponentRegistry& components() { return components_; }
  // Makes `service` available to field readers through BindContext::Get<T>() (a sprite or clip
  // look-up ...). The world and this catalogue are always there.
  template <class T>
  void ProvideToFields(T* service) {
    binders_.push_back([service](BindContext& ctx) { ctx.Set<T>(service); });
  }
  // The same for the world's service of type T, looked up at every load, so that it may be
  // added after the catalogue; a load without one simply goes without.
  template <class T>
  void ProvideWorldService() {
    binders_.push_back([this](BindContext& ctx) {
      if (T* service = world_.FindService<T>()) ctx.Set<T>(service);
    });
  }

  // Prefabs.
  std::filesystem::path PrefabPath(std::string_view name) const;
  bool HasPrefab(std::string_view name) const;
  // The complete tree of a prefab, off-world (no hook has run). Throws DataError.
  std::unique_ptr<GameObject> Build(std::string_view name);
  // Builds and instantiates at once under `parent` (null: a root of the active scene), keeping
  // the file's local coordinates. Throws DataError, and then nothing was added.
  GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
  // The same, done at Stage::SceneLoad of the next frame. The operation fails when the file is
  // at fault or the parent was destroyed meanwhile; nothing is logged, the caller decides.
  InstantiateHandle InstantiateAsync(std::string name, GameObject* parent = nullptr);
  // Destroys an instance (at the end of this frame, as World::Destroy does).
  void Release(GameObject* instance);
  // Destroys the operation's instance; an operation still waiting is cancelled and fails.
  void Release(const InstantiateHandle& operation);

  // Resources by path: what resources.json maps the path to, else a prefab or a sprite file
  // of that very name (prefabs/<path>.json, art/<path>.svg or .png). Throws DataError when
  // resources.json is broken.
  std::optional<Resource> FindResource(std::string_view path);
  // The sprite name at a resource path; empty when the path names no sprite.
  std::optional<std::string> LoadSprite(std::string_view path);
  // The prefab name at a resource path, for Instantiate; empty when the path names no prefab.
  std::optional<std::string> LoadPrefab(std::string_view path);
  // Builds and instantiates the prefab at a resource path; null when the path names none.
  // Throws DataError for a broken or missing file the mapping names.
  GameObject* InstantiateResource(std::string_view path, GameObject* parent = nullptr);

  // Scenes: the roots of a scene file, off-world. Throws DataError.
  std::vector<std::unique_ptr<GameObject>> BuildScene(const std::filesystem::path& file);
  // A parsed data file, cached; null when missing. Throws DataError when malformed.
  std::shared_ptr<const Json> ReadCached(const std::filesystem::path& file);

  // Drops every cached parsed file and tells the listeners (the renderer drops the sprites
  // nothing draws any more).
  void UnloadUnusedAssets();
  int AddUnloadListener(std::function<void()> fn);
  void RemoveUnloadListener(int id);

 private:
  void ProcessPending();
  PrefabLoader MakeLoader();

  World& world_;
  std::filesystem::path root_;
  ComponentRegistry components_;
  std::vector<std::function<void(BindContext&)>> binders_;
  std::unordered_map<std::string, std::shared_ptr<const Json>> cache_;  // by file path
  std::optional<ResourceMap> resources_;
  std::vector<InstantiateHandle> pending_;
  std::vector<std::pair<int, std::function<void()>>> unloadListeners_;
  int nextListener_ = 1;
  int hook_ = 0;
};

}  // namespace engine
