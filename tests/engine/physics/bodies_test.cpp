/*
 * Checks how rigid bodies fall, land, move by velocity or by transform, change type and leave the
 * simulation. The fixture puts a ball above a floor; the tests change one of the two, step the
 * world and read positions and the shared log, where a landing adds one line for each side.
 * Lengths are world units and the simulation works in metres, with 7.248 m to 0.755 units, or 9.6
 * m to a unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/units.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

class PhysicsBodies : public PhysicsTest {
 protected:
  // A floor whose top is at y = -0.475 and a ball of radius 0.02 whose bottom starts 0.755 world
  // units (7.248 m) above it.
  void SetUp() override {
    floor = Box("floor", {0.0f, -0.5f}, {1.0f, 0.05f}, false);
    ballObject = Make("ball");
    ballObject->SetLocalPosition({0.0f, 0.3f});
    ballObject->AddComponent<CircleCollider2D>()->radius = 0.02f;
    ballObject->AddComponent<testing::ContactJournal>(&log);
    ball = ballObject->AddComponent<Rigidbody2D>();
  }
  // The frame of the first event that reads `line`, or -1.
  int FrameOf(const std::string& line) {
    // Bounded by frames, so lines logged outside RunLogging have no frame and are not searched.
    // The indexes match only as long as log has not been cleared since.
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (log[i] == line) return frames[i];
    return -1;
  }
  // Steps the world and, after each step, notes the current frame for the lines that step added to
  // log, so both lists stay the same length.
  void RunLogging(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame before the cast cuts the fraction off.
    const auto n = static_cast<int>(seconds * world->fps() + 0.5);
    for (int i = 0; i < n; ++i) {
      world->Step();
      while (frames.size() < log.size()) frames.push_back(static_cast<int>(world->time().frameCount()));
    }
  }

  BoxCollider2D* floor = nullptr;
  GameObject* ballObject = nullptr;
  Rigidbody2D* ball = nullptr;
  // The frame in which the log line at the same index was written; filled by RunLogging.
  std::vector<int> frames;
};

TEST_F(PhysicsBodies, FallingBallLandsOnFloorWithOneCollisionEnterOnEachSide) {
  RunLogging(3.0);
  // Exactly two lines after three seconds: resting on the floor must not report further enters.
  EXPECT_EQ(log, (std::vector<std::string>{"floor hit ball", "ball hit floor"}));
  // 7.248 m under 9.81 m/s^2 takes 1.216 s: frame 73 at 60 fps.
  EXPECT_NEAR(FrameOf("floor hit ball"), 73, 3);
  EXPECT_NEAR(ballObject->position().y, -0.475f + 0.02f, 0.002f) << "resting on the floor's top";
  EXPECT_NEAR(ball->velocity().y, 0.0f, 0.01f);
  EXPECT_EQ(physics().touchingCount(), 1u);
}

TEST_F(PhysicsBodies, VelocityIsInWorldUnitsPerSecondAndAnglesInDegrees) {
  // Without gravity the height has to stay at 0.3, so a drift in y would point to the velocity
  // conversion.
  ball->SetGravityScale(0.0f);
  ball->SetVelocity({0.25f, 0.0f});
  ball->SetAngularVelocity(90.0f);
  Run(1.0);
  EXPECT_NEAR(ballObject->position().x, 0.25f, 1e-3f);
  EXPECT_NEAR(ballObject->position().y, 0.3f, 1e-5f);
  EXPECT_NEAR(ballObject->rotation(), 90.0f, 0.1f);
  EXPECT_NEAR(ball->velocity().x, 0.25f, 1e-5f);
}

TEST_F(PhysicsBodies, NothingMovesWhileTheTimeScaleIsZero) {
  ball->SetVelocity({0.25f, 0.0f});
  world->time().SetTimeScale(0.0f);
  Run(1.0);
  EXPECT_EQ(ballObject->position(), (Vec2{0.0f, 0.3f}));
  world->time().SetTimeScale(1.0f);
  Run(0.5);
  // The velocity set before the pause is kept through it: 0.25 units a second for half a second is
  // about 0.125.
  EXPECT_GT(ballObject->position().x, 0.1f);
}

TEST_F(PhysicsBodies, BodyTypeChangesAtRunTime) {
  RunLogging(2.0);
  // Both sides have reported the landing, so the type changes below start from a ball at rest on
  // the floor.
  ASSERT_EQ(log.size(), 2u);

  // Kinematic: gravity no longer acts, velocity still does.
  ball->SetBodyType(BodyType2D::Kinematic);
  ball->SetVelocity({0.1f, 0.0f});
  const Vec2 start = ballObject->position();
  Run(1.0);
  EXPECT_NEAR(ballObject->position().x - start.x, 0.1f, 1e-3f);
  EXPECT_NEAR(ballObject->position().y, start.y, 1e-5f);

  // Static: it stays where it is, even with a velocity asked for.
  ball->SetBodyType(BodyType2D::Static);
  ball->SetVelocity({0.1f, 0.0f});
  const Vec2 held = ballObject->position();
  Run(0.5);
  EXPECT_EQ(ballObject->position(), held);

  // Dynamic again, lifted: it falls and lands a second time.
  ballObject->SetPosition({held.x, 0.0f});
  ball->SetBodyType(BodyType2D::Dynamic);
  log.clear();
  // From y = 0 the ball drops 0.455 units, about 4.37 m, which takes roughly 0.94 s, well inside
  // the two seconds.
  Run(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"floor hit ball", "ball hit floor"}));
}

TEST_F(PhysicsBodies, ChangingTheTypeOfABodyThatTouchesReportsNoSecondEnter) {
  // The floor gets a body component of its own, so that its type can be switched while the ball
  // lies on it.
  auto* floorBody = floor->gameObject().AddComponent<Rigidbody2D>();
  floorBody->SetBodyType(BodyType2D::Static);
  RunLogging(2.0);
  ASSERT_EQ(log.size(), 2u);
  floorBody->SetBodyType(BodyType2D::Kinematic);  // still touches the dynamic ball
  Run(1.0);
  // Still the two lines of the first landing: the switch must carry the existing contact over and
  // not begin it anew.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NEAR(ballObject->position().y, -0.455f, 0.002f);
}

TEST_F(PhysicsBodies, KinematicBodyFollowsItsTransformLikeATweenedObject) {
  ball->SetBodyType(BodyType2D::Kinematic);
  for (int i = 1; i <= 30; ++i) {
    // Written before each step, as a tween would do. The body has to follow the transform and must
    // not write an older position back.
    ballObject->SetPosition({0.01f * static_cast<float>(i), 0.3f});
    world->Step();
  }
  EXPECT_NEAR(ballObject->position().x, 0.3f, 1e-5f);
  EXPECT_NEAR(ballObject->position().y, 0.3f, 1e-5f);
}

TEST_F(PhysicsBodies, TeleportingADynamicBodyMovesItThere) {
  Run(0.5);
  ballObject->SetPosition({0.2f, 0.5f});
  // After half a second of falling the ball does about 0.51 units a second, or 0.0085 in one
  // frame, far beyond the tolerance. From rest, one frame of gravity moves it by about 0.0003.
  ball->SetVelocity({});
  world->Step();
  EXPECT_NEAR(ballObject->position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(ballObject->position().y, 0.5f, 1e-3f);
}

TEST_F(PhysicsBodies, SimulatedOffFreezesTheBodyAndEndsItsContacts) {
  RunLogging(2.0);
  ball->SetSimulated(false);
  ballObject->SetPosition({0.0f, 0.3f});
  Run(0.5);
  // Compared exactly: with the simulation off, neither gravity nor the earlier contact may move
  // the ball at all.
  EXPECT_EQ(ballObject->position(), (Vec2{0.0f, 0.3f}));
  EXPECT_EQ(physics().touchingCount(), 0u);
  ball->SetSimulated(true);
  Run(2.0);
  // Two lines for each landing. The contact that ended in between adds none.
  EXPECT_EQ(log.size(), 4u) << "a second landing";
}

TEST_F(PhysicsBodies, DisablingTheFloorColliderLetsTheBallFallThrough) {
  RunLogging(2.0);
  floor->SetEnabled(false);
  Run(1.0);
  // The floor's underside is at -0.525, so below -0.6 the ball has passed right through it.
  EXPECT_LT(ballObject->position().y, -0.6f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PhysicsBodies, InactiveObjectsHaveNoBodies) {
  EXPECT_EQ(physics().bodyCount(), 2u);
  ballObject->SetActive(false);
  // The count drops with the deactivation itself, before any Step.
  EXPECT_EQ(physics().bodyCount(), 1u);
  ballObject->SetActive(true);
  EXPECT_EQ(physics().bodyCount(), 2u);
  world->Destroy(ballObject);
  world->Destroy(&floor->gameObject());
  world->Step();
  EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsBodies, VelocitySetWithoutABodyIsKeptForIt) {
  // An inactive object has no body, so the component must remember the gravity scale and velocity
  // set meanwhile and apply them when the body is made.
  ballObject->SetActive(false);
  ball->SetGravityScale(0.0f);
  ball->SetVelocity({0.5f, 0.0f});
  ballObject->SetActive(true);
  Run(1.0);
  EXPECT_NEAR(ballObject->position().x, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace engine
