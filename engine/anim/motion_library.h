#pragma once
// The shared motion library: crane lowering and lifting, hanging, standing idle, wince, shake,
// nod, happy bounce, dance ... written once for the shared rig. A character's animation names a
// motion with a length and a face instead of writing keys; the motion's key times are stretched
// to that length and bones or slots the character lacks are skipped.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_source.h"

namespace engine {

class MotionLibrary {
 public:
  // Reads {"motions": {"<name>": {"duration": s, "bones": {...}, "slots": {...}}}}.
  static MotionLibrary Parse(const Json& json, const std::string& file);

  const AnimationSource* Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::map<std::string, AnimationSource, std::less<>> motions_;
};

}  // namespace engine
