/*
 * Checks that an object can ride on a skeleton's bone when the two hang from different parents.
 * The view poses the skeleton, and the follower carries the bone's place through the hero's
 * transform into the badge's own parent space. Rotation and flip are copied only when their
 * options ask for it, while the position follows regardless.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/bone_follower.h"
#include "tests/engine/anim/anim_fixtures.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class AnimFollower : public testing::WorldTest {
 protected:
  AnimFollower() {
    // The follower is made first, so that its late update runs before the view's.
    holder = Make("Holder");
    // The offset makes local and world positions differ, so writing a world position straight into
    // the local one would show as an error of 5.
    holder->SetLocalPosition({5.0f, 5.0f});
    badge = Make("Badge", holder);
    follower = badge->AddComponent<BoneFollower>();
    hero = Make("Hero");
    hero->SetLocalPosition({10.0f, 20.0f});
    hero->SetLocalScale({2.0f, 2.0f});
    view = hero->AddComponent<SkeletonView>();
    view->SetSkeletonData(testing::TinySkeleton());
    follower->skeletonView = view;
  }
  GameObject* holder = nullptr;
  GameObject* badge = nullptr;
  GameObject* hero = nullptr;
  BoneFollower* follower = nullptr;
  SkeletonView* view = nullptr;
};

// The hero doubles the hand's (100, 50) and adds (10, 20), giving (210, 120).
TEST_F(AnimFollower, StaysOnTheBoneInTheSameFrameThroughBothHierarchies) {
  ASSERT_TRUE(follower->SetBone("hand"));
  Frames(1);
  // The hand is at (100, 50) in the skeleton; the hero doubles and moves it.
  EXPECT_NEAR(badge->position().x, 210.0f, 1e-3f);
  EXPECT_NEAR(badge->position().y, 120.0f, 1e-3f);
  view->SetAnimation(0, "move", true);
  // Half a second of "move" brings the hand to x 150. A pose one frame old would be about 3.3
  // units short in world space, far outside the tolerance.
  Frames(30);
  EXPECT_NEAR(badge->position().x, 10.0f + 2.0f * 150.0f, 0.01f) << "this frame's pose, not the last";
}

struct FollowCase {
  bool followRotation;
  bool followFlip;
  bool flipped;
  // This is compared with the local rotation, whereas x is compared with the world position.
  float rotation;  // the badge's, in degrees
  float scaleX;
  float x;  // world x
};

// GoogleTest finds this overload by name and uses it to describe a failing case in words instead
// of raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) {
  *os << "rotation " << c.followRotation << ", flip " << c.followFlip << ", flipped " << c.flipped;
}

class AnimFollowerOptions : public AnimFollower, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(AnimFollowerOptions, TakeTheBonesTurnAndTheSkeletonsFlipOnlyWhenAsked) {
  const FollowCase c = GetParam();
  // Starting from 7 degrees shows whether the rotation was left alone, which a start at 0 could
  // not tell from a reset.
  badge->SetLocalRotation(7.0f);
  follower->followBoneRotation = c.followRotation;
  follower->followSkeletonFlip = c.followFlip;
  view->flipX = c.flipped;
  follower->SetBone("hand");
  Frames(1);
  // The remainder brings the difference into -180 to 180, so -90 and 270 count as the same turn.
  EXPECT_NEAR(std::remainder(badge->localRotation() - c.rotation, 360.0f), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(badge->localScale().x, c.scaleX);
  EXPECT_NEAR(badge->position().x, c.x, 1e-3f) << "the position always mirrors with the skeleton";
}

// The hand points straight up (90 degrees) in the setup pose.
INSTANTIATE_TEST_SUITE_P(Anim, AnimFollowerOptions,
                         ::testing::Values(FollowCase{true, true, false, 90.0f, 1.0f, 210.0f},
                                           FollowCase{true, true, true, -90.0f, -1.0f, -190.0f},
                                           FollowCase{true, false, true, 90.0f, 1.0f, -190.0f},
                                           FollowCase{false, false, true, 7.0f, 1.0f, -190.0f},
                                           FollowCase{false, true, true, 7.0f, -1.0f, -190.0f}));

TEST_F(AnimFollower, AnUnknownBoneOrNoViewLeavesTheObjectWhereItIs) {
  EXPECT_FALSE(follower->SetBone("tail"));
  Frames(1);
  EXPECT_EQ(badge->localPosition(), (Vec2{0.0f, 0.0f}));
  follower->skeletonView = nullptr;
  // The name is set directly, past the lookup in SetBone, so Follow itself has to cope with having
  // no view.
  follower->boneName = "hand";
  EXPECT_FALSE(follower->Follow());
}

}  // namespace
}  // namespace engine
