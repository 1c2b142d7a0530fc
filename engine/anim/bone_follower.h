#pragma once
// Keeps its object on a bone of a SkeletonView: every frame, in the late stage, after the view
// posed the skeleton, the object moves to the bone's position. It can also take the bone's
// rotation, and mirror itself with the skeleton's flip.
#include <string>
#include <string_view>

#include "engine/anim/skeleton_view.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

namespace engine {

class BoneFollower final : public Component {
 public:
  // Data files: skeletonView, boneName, followBoneRotation, followSkeletonFlip.
  static void Describe(ComponentFields<BoneFollower>& f) {
    f.Add("skeletonView", &BoneFollower::skeletonView)
        .Add("boneName", &BoneFollower::boneName)
        .Add("followBoneRotation", &BoneFollower::followBoneRotation)
        .Add("followSkeletonFlip", &BoneFollower::followSkeletonFlip);
  }
  std::string_view TypeName() const override { return "BoneFollower"; }

  Handle<SkeletonView> skeletonView;
  std::string boneName;
  bool followBoneRotation = true;
  bool followSkeletonFlip = true;

  // Follows another bone; false (and the name kept) when the view has no such bone yet.
  bool SetBone(std::string_view bone);
  // Moves the object onto the bone now. False when there is no view or no such bone.
  bool Follow();

 protected:
  void LateUpdate() override { Follow(); }
};

}  // namespace engine
