/*
 * Places an object on a skeleton's bone by updating the view's pose, reading the bone and carrying
 * its position through the view's object into the world, then optionally matching flip and
 * rotation.
 */
#include "engine/anim/bone_follower.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {

bool BoneFollower::SetBone(std::string_view bone) {
  boneName = std::string(bone);
  return skeletonView && skeletonView->BoneToLocal(boneName).has_value();
}

bool BoneFollower::Follow() {
  SkeletonView* view = skeletonView.Get();
  if (!view) return false;
  view->UpdatePose();
  const std::optional<Affine2> bone = view->BoneToLocal(boneName);
  if (!bone) return false;
  GameObject& self = gameObject();
  const GameObject& owner = view->gameObject();
  self.SetPosition(owner.TransformPoint({bone->tx, bone->ty}));

  const bool flipped = view->skeleton() && view->skeleton()->flipX;
  if (followSkeletonFlip) {
    const Vec2 s = self.localScale();
    // Taking the absolute value first makes the sign depend on the flip alone, so repeated calls
    // do not toggle it.
    self.SetLocalScale({flipped ? -std::abs(s.x) : std::abs(s.x), s.y});
  }
  if (followBoneRotation) {
    // Mirrored along with the skeleton, the object turns the other way, as the bone does; not
    // mirrored, it points where the bone points.
    const bool mirrored = flipped && followSkeletonFlip;
    // A mirrored bone pointing at 150 degrees gives 30 here and -30 after the sign change; the
    // negative x scale then turns the object's x axis back to 150.
    const float degrees = mirrored ? std::atan2(bone->b, -bone->a) : std::atan2(bone->b, bone->a);
    const float world = owner.rotation() + (mirrored ? -1.0f : 1.0f) * degrees * 180.0f / 3.14159265358979f;
    const float parent = self.parent() ? self.parent()->rotation() : 0.0f;
    self.SetLocalRotation(world - parent);
  }
  return true;
}

}  // namespace engine
