#pragma once
// Keeps a scene object on a named bone of a skeleton view: when it starts it adds a bone
// follower to its own object (no bone rotation, no skeleton flip), so the object keeps its own
// rotation. Without a skeleton view it does nothing.
#include <string>

#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton_view.h"
#include "engine/core/registry.h"

namespace game {

class AttachToSkeletonBone : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<AttachToSkeletonBone>& f) {
    f.Add("ske", &AttachToSkeletonBone::ske).Add("boneName", &AttachToSkeletonBone::boneName);
  }
  std::string_view TypeName() const override { return "AttachToSkeletonBone"; }

  engine::Handle<engine::SkeletonView> ske;
  std::string boneName;
  engine::Handle<engine::BoneFollower> boneFollowerGraphic;  // empty until it starts

 protected:
  void Start() override;
};

}  // namespace game
