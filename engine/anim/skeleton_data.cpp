/*
 * Looks up parts by exact name, taking the first match in the lists. The indices and pointers
 * returned refer to this object's own containers, so they hold only while it lives and those are
 * not rearranged. The loader already uses some of these lookups while it is filling the data.
 */
#include "engine/anim/skeleton_data.h"

namespace engine {

int SkeletonData::FindBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const auto& s : skins)
    if (s.name == skinName) return &s;
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  auto it = animations.find(animationName);
  return it == animations.end() ? nullptr : &it->second;
}

// The index counts within this slot's list alone, so one name can have different indices in two
// slots. A slot out of range gives -1 too.
int SkeletonData::AttachmentIndex(int slot, std::string_view attachmentName) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return -1;
  const auto& names = slots[static_cast<std::size_t>(slot)].attachmentNames;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == attachmentName) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
