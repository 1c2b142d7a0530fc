#pragma once
// Builds object trees from prefab and scene files, off-world. A tree it returns is complete:
// every field set through the component registry and every reference resolved. Nothing in it
// has run a hook; hand it to World::Instantiate for that. On any fault it throws one DataError
// and whatever it had built is freed, unseen by the world.
//
// References in a file are paths relative to the root of that file's tree. A placed prefab
// ({"prefab": "Name", ...}) is built whole first, its own references relative to its own root;
// the placement's overrides are then applied like edits to a finished instance, so they win.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

// A prefab's file as the loader sees it.
struct PrefabFile {
  std::string file;                  // the file's path, as errors name it
  std::shared_ptr<const Json> json;  // null when there is no such file
};

// A usable prefab name: '/'-separated segments, none empty, "." or "..", so that it always names
// a file inside the prefabs folder.
bool IsPrefabName(std::string_view name);

class PrefabLoader {
 public:
  // Finds a prefab by name. Returns a null json for a missing prefab; throws DataError for a
  // file that is there but broken.
  using Source = std::function<PrefabFile(std::string_view name)>;
  // Called on every BindContext before its fields are read, to hang look-ups on it.
  using Prepare = std::function<void(BindContext&)>;

  PrefabLoader(const ComponentRegistry& registry, Source source, Prepare prepare = {});

  // The tree of the prefab of this name. An unnamed root is named after the prefab's last path
  // segment ("ui/OptionButton" -> "OptionButton").
  std::unique_ptr<GameObject> Build(std::string_view name);
  // The tree of one object node of `file` found at JSON pointer `at` (a scene's root ...).
  std::unique_ptr<GameObject> BuildNode(const std::string& file, const Json& node, const std::string& at);
  // The roots of a scene file: {"name": "Home", "roots": [...]}; each root is its own tree.
  std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& file, const Json& doc);

 private:
  struct Site {
    const std::string& file;
    const std::string& at;
  };

  std::unique_ptr<GameObject> BuildPrefab(std::string_view name, const Site* placement);
  std::unique_ptr<GameObject> MakeBase(const std::string& file, const Json& node, const std::string& at);
  void Fill(BindContext& ctx, GameObject& object, const Json& node, const std::string& at);
  void AddComponentNode(BindContext& ctx, GameObject& object, const Json& node, const std::string& at);
  void ApplyOverrides(BindContext& ctx, GameObject& instance, const Json& overrides, const std::string& at);
  void ReadFields(BindContext& ctx, const ComponentType& type, Component& component, const Json& fields,
                  const std::string& at);
  const ComponentType& FindType(const BindContext& ctx, const Json& name, const std::string& at) const;
  Component* FindComponent(GameObject& object, const ComponentType& type);

  const ComponentRegistry& registry_;
  Source source_;
  Prepare prepare_;
  std::vector<std::string> building_;  // prefabs being built, outermost first: the cycle check
  std::unordered_map<const ComponentType*, std::type_index> typeIds_;
};

}  // namespace engine
