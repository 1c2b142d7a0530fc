// Tweens of UI values run in the tween stage and land exactly on their targets.
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class UiTweens : public UiTest {};

TEST_F(UiTweens, AnchoredPositionTweenMovesTheObjectItselfAndStopsWithIt) {
  GameObject* panel = Box("Panel", canvas, {100, 100, 200, 200});
  auto* rt = panel->GetComponent<RectTransform>();
  bool done = false;
  tween::AnchorPosTo(*rt, {300, 100}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Run(0.25);
  // About half way: the tween starts on the frame after it was made.
  EXPECT_NEAR(rt->anchoredPosition().x, 200.0f, 200.0f / 30.0f + 1e-3f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 100.0f);
  Run(0.3);
  EXPECT_TRUE(done);
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{300, 100}));
  EXPECT_EQ(panel->localPosition(), (Vec2{300 - 540, 100 - 960}));

  // A fade of a group dies with its object, halfway through.
  auto* group = panel->AddComponent<CanvasGroup>();
  tween::FadeTo(*group, 0.0f, 1.0f);
  Run(0.5);
  world->Destroy(panel);
  Frames(2);
  EXPECT_EQ(TweenSystem::Of(*world).ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
