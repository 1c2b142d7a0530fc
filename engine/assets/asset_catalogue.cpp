/*
 * Finds data files under one assets folder, parses them through a cache and builds object trees
 * from them. Prefabs and scenes alike go through MakeLoader, which reads prefab files with
 * ReadCached and hands the world, this catalogue and the provided services to the field readers.
 * Asynchronous requests wait in pending_ until the SceneLoad hook runs ProcessPending, which
 * settles each one with an instance or an error. Resource paths are first turned into prefab or
 * sprite names by FindResource.
 */
#include "engine/assets/asset_catalogue.h"

#include <cstdlib>

#include "engine/assets/json_file.h"

namespace engine {
namespace {

constexpr const char* kResourcesFile = "resources.json";

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("MENDABLES_ASSETS"); env && *env) return env;
  // This file is engine/assets/asset_catalogue.cpp of the source tree.
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

AssetCatalogue::AssetCatalogue(World& world, std::filesystem::path root, ComponentRegistry components)
    : world_(world), root_(std::move(root)), components_(std::move(components)) {
  hook_ = world_.AddHook(Stage::SceneLoad, [this] { ProcessPending(); });
}

// The hook captures this, so it must not outlive the catalogue.
AssetCatalogue::~AssetCatalogue() { world_.RemoveHook(hook_); }

std::filesystem::path AssetCatalogue::PrefabPath(std::string_view name) const {
  return root_ / "prefabs" / (std::string(name) + ".json");
}

bool AssetCatalogue::HasPrefab(std::string_view name) const {
  std::error_code ec;
  // The name is checked before a path is made from it, and the error_code overload turns a file
  // system error into false instead of an exception.
  return IsPrefabName(name) && std::filesystem::is_regular_file(PrefabPath(name), ec);
}

std::shared_ptr<const Json> AssetCatalogue::ReadCached(const std::filesystem::path& file) {
  // The key is the path as spelled, not normalised: "a/b.json" and "a/./b.json" are parsed and
  // kept separately.
  const std::string key = file.string();
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto json = ReadJsonFile(file);
  // Missing files are not remembered: they may be written later.
  if (json) cache_.emplace(key, json);
  return json;
}

PrefabLoader AssetCatalogue::MakeLoader() {
  return PrefabLoader(
      components_,
      [this](std::string_view name) {
        const auto path = PrefabPath(name);
        return PrefabFile{path.string(), ReadCached(path)};
      },
      [this](BindContext& ctx) {
        ctx.Set<World>(&world_);
        ctx.Set<AssetCatalogue>(this);
        // The binders run when the loader asks for its bindings, so a service that joined the
        // world since the last load is found.
        for (const auto& bind : binders_) bind(ctx);
      });
}

std::unique_ptr<GameObject> AssetCatalogue::Build(std::string_view name) { return MakeLoader().Build(name); }

GameObject* AssetCatalogue::Instantiate(std::string_view name, GameObject* parent) {
  auto tree = Build(name);
  return world_.Instantiate(std::move(tree), parent);
}

InstantiateHandle AssetCatalogue::InstantiateAsync(std::string name, GameObject* parent) {
  InstantiateHandle op(new InstantiateOperation(std::move(name), parent, world_.time().frameCount()));
  // The queue shares ownership, so the instance is made even if the caller drops its handle.
  pending_.push_back(op);
  return op;
}

void AssetCatalogue::ProcessPending() {
  // Only what was asked for before this frame began; later requests wait for the next one.
  const auto frame = world_.time().frameCount();
  // Due operations leave pending_ before any is built, because the callbacks run by Succeed and
  // Fail may call InstantiateAsync or Release, which change that list.
  std::vector<InstantiateHandle> due;
  std::erase_if(pending_, [&](const InstantiateHandle& op) {
    // Asked for in frame 5, an operation stays queued while the frame is 5 and is taken in frame
    // 6.
    if (op->requestedFrame_ >= frame) return false;
    due.push_back(op);
    return true;
  });
  for (const auto& op : due) {
    if (op->isDone()) continue;  // released while it waited
    GameObject* parent = op->parent_.Get();
    // hasParent_ tells a parent that has since gone from none asked for; without it, the instance
    // would end up as a root of the scene.
    if (op->hasParent_ && (!parent || parent->destroying())) {
      op->Fail("the parent of \"" + op->name() + "\" was destroyed before the instance was made");
      continue;
    }
    std::unique_ptr<GameObject> tree;
    try {
      tree = Build(op->name());
    } catch (const DataError& e) {
      // Passes the DataError along as well, so the caller can get at the file and JSON path and
      // not just the text.
      op->Fail(e.what(), e);
      continue;
    } catch (const std::exception& e) {
      op->Fail(e.what());
      continue;
    }
    op->Succeed(world_.Instantiate(std::move(tree), parent));
  }
}

void AssetCatalogue::Release(GameObject* instance) {
  if (instance) world_.Destroy(instance);
}

void AssetCatalogue::Release(const InstantiateHandle& operation) {
  if (!operation) return;
  if (!operation->isDone()) {
    // Taken off the queue before Fail runs the callbacks. When called from a callback within
    // ProcessPending, the operation may have left the queue already; the isDone check there then
    // skips it.
    std::erase(pending_, operation);
    operation->Fail("\"" + operation->name() + "\" was released before the instance was made");
    return;
  }
  // A failed operation, or one whose instance is already destroyed, gives null here, which is
  // ignored.
  Release(operation->instance());
}

std::optional<Resource> AssetCatalogue::FindResource(std::string_view path) {
  if (!resources_) {
    const auto file = root_ / kResourcesFile;
    const auto doc = ReadCached(file);
    // An absent file is remembered as an empty map, so a resources.json written later counts only
    // after UnloadUnusedAssets.
    resources_ = doc ? ResourceMap(*doc, file.string()) : ResourceMap();
  }
  // The order decides clashes: a mapped path hides a prefab of that name, and a prefab hides a
  // sprite file.
  if (auto mapped = resources_->Find(path)) return mapped;
  if (HasPrefab(path)) return Resource{Resource::Kind::Prefab, std::string(path)};
  if (IsPrefabName(path)) {
    std::error_code ec;
    for (const char* ext : {".svg", ".png"})
      if (std::filesystem::is_regular_file(root_ / "art" / (std::string(path) + ext), ec))
        return Resource{Resource::Kind::Sprite, std::string(path)};
  }
  return std::nullopt;
}

std::optional<std::string> AssetCatalogue::LoadSprite(std::string_view path) {
  auto r = FindResource(path);
  if (!r || r->kind != Resource::Kind::Sprite) return std::nullopt;
  return r->name;
}

std::optional<std::string> AssetCatalogue::LoadPrefab(std::string_view path) {
  auto r = FindResource(path);
  if (!r || r->kind != Resource::Kind::Prefab) return std::nullopt;
  return r->name;
}

GameObject* AssetCatalogue::InstantiateResource(std::string_view path, GameObject* parent) {
  const auto name = LoadPrefab(path);
  return name ? Instantiate(*name, parent) : nullptr;
}

std::vector<std::unique_ptr<GameObject>> AssetCatalogue::BuildScene(const std::filesystem::path& file) {
  // The path is used as given; unlike prefab names, it is not looked up under root_.
  const auto doc = ReadCached(file);
  if (!doc) throw DataError(file.string(), "/", "an existing scene file");
  return MakeLoader().BuildScene(file.string(), *doc);
}

void AssetCatalogue::UnloadUnusedAssets() {
  // Built trees keep nothing of the files they came from, so every parsed file is unused.
  cache_.clear();
  resources_.reset();
  // Iterates over a copy, so a listener may add or remove listeners; one removed during the round
  // is still called in it.
  auto listeners = unloadListeners_;
  for (auto& [id, fn] : listeners) fn();
}

int AssetCatalogue::AddUnloadListener(std::function<void()> fn) {
  const int id = nextListener_++;
  unloadListeners_.emplace_back(id, std::move(fn));
  return id;
}

void AssetCatalogue::RemoveUnloadListener(int id) {
  std::erase_if(unloadListeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
