#pragma once
// The skeletons of the game by name: "<data>/skeletons/<name>.json", read once and shared by
// every view. The motion library is "<data>/skeletons/motions.json"; a file's "rig" names
// another skeleton file of the same folder. The world carries one (see register.h).
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/motion_library.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace engine {

class SkeletonCatalogue final : public WorldService {
 public:
  explicit SkeletonCatalogue(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

  // The parsed skeleton; throws DataError (file, JSON path, expected) for a missing or bad
  // file, and keeps nothing of it.
  std::shared_ptr<const SkeletonData> Load(const std::string& name);
  // The shared motion library; null when the data folder has none.
  std::shared_ptr<const MotionLibrary> Motions();
  bool Exists(const std::string& name) const;
  // Forgets what was read (views keep what they hold).
  void Clear();
  const std::filesystem::path& folder() const { return folder_; }

  static constexpr const char* kMotionsFile = "motions";

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const SkeletonData>> cache_;
  std::shared_ptr<const MotionLibrary> motions_;
  bool motionsRead_ = false;
  std::set<std::string> loading_;  // a rig that names itself, however indirectly, is not known
};

// A prefab field naming a skeleton file.
struct SkeletonName {
  std::string name;
  std::shared_ptr<const SkeletonData> data;  // read at bind time when the catalogue is known
};

template <>
struct FieldTraits<SkeletonName> {
  static constexpr const char* kName = "the name of a skeleton file (skeletons/<name>.json)";
  // Reads the file at once when the binder carries a SkeletonCatalogue, so that a bad file
  // fails the prefab; otherwise the view reads it when it joins the world.
  static void Read(const Json& j, SkeletonName& out, BindContext& ctx, const std::string& at) {
    if (!j.is_string() || j.get<std::string>().empty()) ctx.Fail(at, kName);
    out.name = j.get<std::string>();
    out.data = nullptr;
    if (auto* catalogue = ctx.Get<SkeletonCatalogue>()) out.data = catalogue->Load(out.name);
  }
  static Json Write(const SkeletonName& v) { return v.name; }
};

}  // namespace engine
