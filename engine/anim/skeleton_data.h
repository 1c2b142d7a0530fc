#pragma once
// What a skeleton file describes, loaded once and shared by every view of that character:
// bones with their setup pose, slots in draw order, skins and animations. Read-only after
// loading. Lengths are canvas units, angles degrees counter-clockwise, y up.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/math.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // always an earlier bone; -1 for the root
  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
  float length = 0.0f;  // along the bone's x axis; for tools and followers, not drawn
};

// One picture a slot can show: an SVG sprite placed in its bone's space.
struct AttachmentData {
  std::string name;
  std::string sprite;  // a name of the sprite catalogue
  Vec2 position;       // of the picture's centre
  float rotation = 0.0f;
  Vec2 size{100.0f, 100.0f};
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color;
  int attachment = -1;                       // the setup attachment, an index into attachmentNames; -1 for none
  std::vector<std::string> attachmentNames;  // every name any skin gives this slot
};

// The pictures of every slot: attachments[slot][attachment index], empty where the skin has
// none of that name.
struct Skin {
  std::string name;
  std::vector<std::vector<std::optional<AttachmentData>>> attachments;

  const AttachmentData* Find(int slot, int attachment) const {
    if (slot < 0 || attachment < 0 || static_cast<std::size_t>(slot) >= attachments.size()) return nullptr;
    const auto& row = attachments[static_cast<std::size_t>(slot)];
    if (static_cast<std::size_t>(attachment) >= row.size() || !row[static_cast<std::size_t>(attachment)])
      return nullptr;
    return &*row[static_cast<std::size_t>(attachment)];
  }
};

struct SkeletonData {
  std::string name;
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // draw order, back to front
  std::vector<Skin> skins;      // "default" is the one looked in when the chosen skin has nothing
  std::map<std::string, Animation, std::less<>> animations;

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  // The index of an attachment name in a slot's list, -1 if no skin has it.
  int AttachmentIndex(int slot, std::string_view attachmentName) const;
};

}  // namespace engine
