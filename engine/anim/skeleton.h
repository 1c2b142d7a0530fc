#pragma once
// One posed instance of a skeleton: the current local transform of every bone and the look of
// every slot, with the bones' transforms in skeleton space worked out on demand. Animations
// write the pose; the view draws it and followers read it.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/ui/affine.h"

namespace engine {

struct BonePose {
  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
};

struct SlotPose {
  Color color;
  int attachment = -1;
};

struct SkeletonPose {
  std::vector<BonePose> bones;
  std::vector<SlotPose> slots;
};

class Skeleton {
 public:
  // Starts in the setup pose with the default skin.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& shared() const { return data_; }

  SkeletonPose& pose() { return pose_; }
  const SkeletonPose& pose() const { return pose_; }
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();

  // Blends an animation at `time` into the pose: every value the animation keys moves the
  // fraction `alpha` of the way from `base` to the animation's value (so weights that sum to 1
  // over several calls cross-fade them). Attachments switch, unblended, only when asked.
  void Apply(const Animation& animation, float time, float alpha, const SkeletonPose& base, bool attachments);

  // Picks the skin looked in first; false (and no change) when there is none of that name.
  bool SetSkin(std::string_view skinName);
  const Skin* skin() const { return skin_; }
  // What a slot shows now: its attachment in the chosen skin, else in the default skin.
  const AttachmentData* CurrentAttachment(int slot) const;

  // Mirrors the whole skeleton about its origin's vertical axis.
  bool flipX = false;

  // Works out every bone's transform in skeleton space from the pose. Call after changing it.
  void UpdateWorldTransform();
  // Bone space to skeleton space, as of the last UpdateWorldTransform.
  const Affine2& BoneTransform(int bone) const { return world_[static_cast<std::size_t>(bone)]; }
  Vec2 BonePosition(int bone) const { return {BoneTransform(bone).tx, BoneTransform(bone).ty}; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  SkeletonPose pose_;
  std::vector<Affine2> world_;
  const Skin* skin_ = nullptr;
  const Skin* defaultSkin_ = nullptr;
};

}  // namespace engine
