/*
 * Parses skeleton files on first request and answers later requests from the cache. Load calls
 * itself through the rig callback, so a rig is parsed and cached before the skeleton built on it
 * is finished. The names in loading_ stop that recursion from going round in a circle.
 */
#include "engine/anim/skeleton_catalogue.h"

#include "engine/anim/json_reader.h"
#include "engine/anim/skeleton_loader.h"

namespace engine {

std::shared_ptr<const SkeletonData> SkeletonCatalogue::Load(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const std::string file = "skeletons/" + name + ".json";
  const Json json = ReadJsonFile(folder_ / file, file);
  SkeletonSources sources;
  sources.motions = Motions();
  sources.rig = [this](const std::string& rig) -> std::shared_ptr<const SkeletonData> {
    // If a names b as its rig and b names a, the inner request for a gets null, so parsing b fails
    // at "/rig" instead of recursing without end.
    if (loading_.count(rig) || !Exists(rig)) return nullptr;
    return Load(rig);
  };
  loading_.insert(name);
  try {
    auto data = std::make_shared<SkeletonData>(ParseSkeleton(json, file, sources));
    if (data->name.empty()) data->name = name;
    loading_.erase(name);
    cache_[name] = data;
    return data;
  } catch (...) {
    // Left marked, this name would be refused as a rig in every later load.
    loading_.erase(name);
    throw;
  }
}

std::shared_ptr<const MotionLibrary> SkeletonCatalogue::Motions() {
  if (motionsRead_) return motions_;
  const std::string file = std::string("skeletons/") + kMotionsFile + ".json";
  if (std::filesystem::exists(folder_ / file))
    motions_ = std::make_shared<MotionLibrary>(MotionLibrary::Parse(ReadJsonFile(folder_ / file, file), file));
  // Set after parsing, so a missing file is remembered as null until Clear, while a bad one throws
  // again on the next call.
  motionsRead_ = true;
  return motions_;
}

bool SkeletonCatalogue::Exists(const std::string& name) const {
  return std::filesystem::exists(folder_ / "skeletons" / (name + ".json"));
}

void SkeletonCatalogue::Clear() {
  cache_.clear();
  motions_.reset();
  motionsRead_ = false;
}

}  // namespace engine
