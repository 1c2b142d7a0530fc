/*
 * Holds clips in a map ordered by name: adding under a known name replaces that clip, a null clip
 * is ignored, and Names lists them in order.
 */
#include "engine/audio/clip_library.h"

namespace engine {

void ClipLibrary::Add(ClipRef clip) {
  if (!clip) return;
  std::string name = clip->name();
  clips_[std::move(name)] = std::move(clip);
}

ClipRef ClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace engine
