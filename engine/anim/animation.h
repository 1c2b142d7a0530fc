#pragma once
// A named skeletal animation: keyframe timelines of bone transforms and slot looks. Bone values
// are relative to the setup pose, so one motion fits every character of the shared rig; slot
// colours and attachments are absolute.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/curve.h"

namespace engine {

struct BoneTimelines {
  int bone = -1;
  std::optional<Timeline<float>> rotate;    // degrees added to the setup rotation
  std::optional<Timeline<Vec2>> translate;  // added to the setup position
  std::optional<Timeline<Vec2>> scale;      // multiplies the setup scale
};

struct SlotTimelines {
  int slot = -1;
  std::optional<Timeline<Color>> color;     // replaces the slot's colour
  std::optional<Timeline<int>> attachment;  // an attachment index of the slot; -1 shows nothing
};

struct Animation {
  std::string name;
  float duration = 0.0f;  // seconds; a looping animation starts over after this
  std::vector<BoneTimelines> bones;
  std::vector<SlotTimelines> slots;
};

}  // namespace engine
