/*
 * Drives Skeleton directly, without a world or frames: Apply samples an animation into the local
 * pose over a base pose, and UpdateWorldTransform then composes the bones down the hierarchy. Pose
 * changes reach BonePosition only after that second call. Expected values are worked out from the
 * shared TinySkeleton data, whose arm is bone 1 at x 100, turned 90 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/skeleton.h"
#include "tests/engine/anim/anim_fixtures.h"

namespace engine {
namespace {

using testing::TinySkeleton;

// Turns by 90 degrees leave small float remainders, so positions are compared within a tolerance.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct SampleCase {
  const char* animation;
  float time;
  float armOffsetX;  // the arm's x relative to its setup position
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.animation << " at " << c.time; }

class KeyInterpolation : public ::testing::TestWithParam<SampleCase> {};

TEST_P(KeyInterpolation, SamplesBetweenAndBeyondKeys) {
  const auto data = TinySkeleton();
  Skeleton s(data);
  const SampleCase c = GetParam();
  const SkeletonPose base = s.pose();
  s.Apply(*data->FindAnimation(c.animation), c.time, 1.0f, base, true);
  EXPECT_NEAR(s.pose().bones[1].position.x, 100.0f + c.armOffsetX, 1e-3f) << c.animation << " at " << c.time;
}

// Outside the keys the nearest one holds: "move" stays at 100 at 7 s and at 0 at -1 s. "steps"
// keeps 0 until exactly 1 s. The index in the test name is needed because an animation can occur
// more than once.
INSTANTIATE_TEST_SUITE_P(Anim, KeyInterpolation,
                         ::testing::Values(SampleCase{"move", 0.0f, 0.0f}, SampleCase{"move", 0.25f, 25.0f},
                                           SampleCase{"move", 1.0f, 100.0f}, SampleCase{"move", 7.0f, 100.0f},
                                           SampleCase{"move", -1.0f, 0.0f}, SampleCase{"steps", 0.99f, 0.0f},
                                           SampleCase{"steps", 1.0f, 100.0f}, SampleCase{"eased", 0.5f, 25.0f},
                                           SampleCase{"right", 0.7f, 50.0f}),
                         [](const auto& p) { return std::string(p.param.animation) + std::to_string(p.index); });

TEST(AnimSkeleton, BoneTransformsComposeDownTheHierarchy) {
  Skeleton s(TinySkeleton());
  s.UpdateWorldTransform();
  // The arm sits at (100, 0) turned 90 degrees, so the hand, 50 along the arm, is straight up.
  ExpectNear(s.BonePosition(2), {100.0f, 50.0f});

  s.pose().bones[0].rotation = 90.0f;
  s.pose().bones[0].scale = {2.0f, 1.0f};
  s.pose().bones[0].position = {10.0f, 0.0f};
  s.UpdateWorldTransform();
  // The root stretches its x by 2 before turning: the arm at (200, 0) turns to (0, 200); the
  // hand's 50 along the arm run along the root's y, which is not stretched.
  ExpectNear(s.BonePosition(1), {10.0f, 200.0f});
  // The two turns add up to 180 degrees, so the hand points along negative x: 10 - 50 = -40.
  ExpectNear(s.BonePosition(2), {-40.0f, 200.0f});
  // A half turn may come out as 180 or -180, hence the absolute value.
  EXPECT_NEAR(std::abs(s.BoneTransform(2).Rotation()), 180.0f, 1e-3f);

  s.flipX = true;
  s.UpdateWorldTransform();
  ExpectNear(s.BonePosition(2), {40.0f, 200.0f});
}

TEST(AnimSkeleton, ScaleAndRotationKeysAreRelativeToTheSetupPose) {
  const auto data = TinySkeleton();
  Skeleton s(data);
  const SkeletonPose base = s.pose();
  s.Apply(*data->FindAnimation("spin"), 0.5f, 1.0f, base, true);
  // The turn from "spin" must survive this second call, because "grow" writes the scale and leaves
  // the rotation alone.
  s.Apply(*data->FindAnimation("grow"), 0.5f, 1.0f, base, true);
  EXPECT_NEAR(s.pose().bones[1].rotation, 90.0f + 45.0f, 1e-3f);
  ExpectNear(s.pose().bones[1].scale, {2.0f, 1.5f});
}

TEST(AnimSkeleton, SkinsFallBackToTheDefaultSkin) {
  Skeleton s(TinySkeleton());
  EXPECT_EQ(s.CurrentAttachment(1)->sprite, "Tiny/open");
  ASSERT_TRUE(s.SetSkin("gold"));
  EXPECT_EQ(s.CurrentAttachment(1)->sprite, "Tiny/open_gold");
  EXPECT_EQ(s.CurrentAttachment(0)->sprite, "Tiny/arm") << "gold has no arm: the default skin's";
  // A failed switch returns false and keeps the current skin.
  EXPECT_FALSE(s.SetSkin("silver"));
  EXPECT_EQ(s.skin()->name, "gold");
}

}  // namespace
}  // namespace engine
