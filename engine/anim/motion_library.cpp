/*
 * Turns the motions object of one JSON file into a map of animation sources and hands out pointers
 * into it by name; bone and slot names are not matched to a skeleton here, as none is given.
 */
#include "engine/anim/motion_library.h"

namespace engine {

MotionLibrary MotionLibrary::Parse(const Json& json, const std::string& file) {
  const JsonReader r(file);
  r.Object(json, "/");
  r.OnlyKeys(json, "/", {"motions"});
  // Checked first because operator[] on a const Json must not be given a missing key.
  if (!json.contains("motions")) r.Fail("/motions", "an object of motions by name");
  MotionLibrary lib;
  lib.file_ = file;
  for (const auto& [name, motion] : r.Object(json["motions"], "/motions").items()) {
    const std::string at = JsonChild("/motions", name);
    r.OnlyKeys(r.Object(motion, at), at, {"duration", "bones", "slots"});
    lib.motions_.emplace(name, ReadAnimationSource(motion, r, at));
  }
  return lib;
}

const AnimationSource* MotionLibrary::Find(std::string_view name) const {
  auto it = motions_.find(name);
  return it == motions_.end() ? nullptr : &it->second;
}

// Comes out sorted, as the map keeps its keys in order.
std::vector<std::string> MotionLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [n, m] : motions_) out.push_back(n);
  return out;
}

}  // namespace engine
