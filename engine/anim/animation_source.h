#pragma once
// An animation as a file writes it: timelines by bone and slot name, not yet tied to one
// skeleton. Character animations and the shared motion library are both read into this, then
// resolved against a skeleton (strictly for a character's own keys, leniently for library
// motions, which skip what a character's rig lacks).
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/json_reader.h"
#include "engine/anim/skeleton_data.h"

namespace engine {

struct NamedBoneTimelines {
  std::string bone;
  std::string at;  // where it was written, for errors
  BoneTimelines timelines;
};

struct AttachmentKey {
  float time = 0.0f;
  std::optional<std::string> name;  // none hides the slot
  std::string at;
};

struct NamedSlotTimelines {
  std::string slot;
  std::string at;
  std::optional<Timeline<Color>> color;
  std::optional<std::vector<AttachmentKey>> attachment;
};

struct AnimationSource {
  float duration = -1.0f;  // as written; negative when the file gives none
  float lastKey = 0.0f;    // time of the latest key of any timeline
  std::vector<NamedBoneTimelines> bones;
  std::vector<NamedSlotTimelines> slots;

  float Duration() const { return duration >= 0.0f ? duration : lastKey; }
};

// Reads the "duration", "bones" and "slots" members of an animation object (the caller checks
// its other keys).
AnimationSource ReadAnimationSource(const Json& object, const JsonReader& reader, const std::string& at);

// Key times multiplied by `timeFactor`.
AnimationSource Stretched(const AnimationSource& source, float timeFactor);

// Replaces, property by property, what `base` keys with what `over` keys.
void Overlay(AnimationSource& base, const AnimationSource& over);

// Ties the timelines to the skeleton's bones, slots and attachments. Strict: a name the skeleton
// lacks is a DataError at the place it was written; lenient: it is skipped.
Animation Resolve(const AnimationSource& source, const SkeletonData& skeleton, std::string name, bool strict,
                  const JsonReader& reader);

}  // namespace engine
