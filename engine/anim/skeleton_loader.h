#pragma once
// Reads our skeleton files (docs/skeleton-format.md): bones, slots, skins and animations, with
// the shared rig and the motion library filled in. Any fault is a DataError naming the file,
// the JSON path and what was expected; nothing is returned half-read.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/motion_library.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/registry.h"

namespace engine {

// Where a skeleton file's references lead.
struct SkeletonSources {
  // The skeleton whose bones and slots a file's "rig" starts from, by name; null if unknown.
  std::function<std::shared_ptr<const SkeletonData>(const std::string& name)> rig;
  // The motions a file's animations may name.
  std::shared_ptr<const MotionLibrary> motions;
};

SkeletonData ParseSkeleton(const Json& json, const std::string& file, const SkeletonSources& sources = {});

}  // namespace engine
