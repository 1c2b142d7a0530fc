/*
 * Pins the easing curves down at fixed points, at and beyond both ends, and where the pieces of
 * the bounce meet. It also checks that a curve's name leads back to the curve. Two of the tests
 * walk kAll, so a new curve is covered by them only once it is added there.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/ease.h"

namespace engine {
namespace {

constexpr std::array kAll{Ease::Linear,    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                          Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::OutBounce};

TEST(Ease, ValuesAtFixedPoints) {
  struct Case {
    Ease ease;
    float t;
    float want;
  };
  // OutQuad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375. The two Back curves leave the range 0 to 1 on
  // purpose, so results must not be clamped.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::Linear, 0.5f, 0.5f},           {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.25f, 0.4375f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},        {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.8f, 0.94f},       {Ease::OutBounce, 0.95f, 0.98453125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << EaseName(c.ease) << " at " << c.t);
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-5f);
  }
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsItsInput) {
  for (Ease e : kAll) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
    // Exact equality holds because it is the input that is clamped, before the curve is computed.
    EXPECT_EQ(Evaluate(e, -0.5f), Evaluate(e, 0.0f));
    EXPECT_EQ(Evaluate(e, 1.5f), Evaluate(e, 1.0f));
  }
}

TEST(Ease, BounceHasNoJumpsAtItsBreakPoints) {
  // The samples lie 2e-4 apart; the tolerance allows for the slope between them but not for a
  // step.
  for (float at : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
    SCOPED_TRACE(at);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, at - 1e-4f), Evaluate(Ease::OutBounce, at + 1e-4f), 2e-3f);
  }
}

TEST(Ease, NamesRoundTrip) {
  for (Ease e : kAll) EXPECT_EQ(EaseFromName(EaseName(e)), e);
  // The lowercase spelling finds nothing, not a near match.
  EXPECT_FALSE(EaseFromName("outquad").has_value());
}

}  // namespace
}  // namespace engine
