/*
 * Adds the bone follower once at start, sets its options and bone from the described fields, and
 * keeps a handle to it.
 */
#include "characters/pinki/AttachToSkeletonBone.h"

namespace game {

void AttachToSkeletonBone::Start() {
  if (!ske) return;
  auto* follower = gameObject().AddComponent<engine::BoneFollower>();
  follower->skeletonView = ske;
  follower->followBoneRotation = false;
  follower->followSkeletonFlip = false;
  follower->SetBone(boneName);
  boneFollowerGraphic = engine::Handle<engine::BoneFollower>(follower);
}

}  // namespace game
