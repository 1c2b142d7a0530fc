/*
 * Checks how a world swaps scenes, finds objects by path or component type and composes transforms
 * through parents, and how UTC times are parsed and printed. The world tests start from a fixture
 * whose active scene is "Test". A load is requested first and takes effect in a later Step, so
 * state is compared on both sides of that call.
 */
#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace engine {
namespace {

using testing::WorldTest;
using Scenes = WorldTest;

TEST_F(Scenes, LoadCompletesOnALaterFrameAndReplacesLoadedScenes) {
  world->RegisterScene("Home", [](World& w, Scene& s) { w.AddRoot(std::make_unique<GameObject>("homeRoot"), s); });
  GameObject* old = Make("old");
  GameObject* kept = Make("kept");
  world->DontDestroyOnLoad(kept);
  // Taken before the load, so it can report afterwards that the object is gone: the handle tests
  // false once "old" is destroyed.
  Handle<GameObject> oldHandle = old;

  auto op = world->LoadSceneAsync("Home");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world->activeSceneName(), "Test");
  world->Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(world->activeSceneName(), "Home");
  EXPECT_FALSE(oldHandle);
  EXPECT_EQ(world->FindByPath("kept").size(), 1u);
  EXPECT_EQ(world->FindByPath("homeRoot").size(), 1u);
  EXPECT_EQ(world->trace().Of("scene").back()["name"], "Home");
}

TEST_F(Scenes, UnknownSceneFailsWithAnError) {
  auto op = world->LoadSceneAsync("Nowhere");
  // No frame is needed to learn of the failure: the operation comes back already done, and the
  // active scene stays.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(world->activeSceneName(), "Test");
}

TEST_F(Scenes, PathsMatchWholeNamesAtTheEndOfActiveObjects) {
  GameObject* top = Make("topBar");
  Make("btnSetting", top);
  GameObject* popup = Make("popup");
  Make("btnSetting", popup);
  EXPECT_EQ(world->FindByPath("btnSetting").size(), 2u);
  EXPECT_EQ(world->FindByPath("topBar/btnSetting").size(), 1u);
  EXPECT_EQ(world->FindByPath("Bar/btnSetting").size(), 0u) << "whole names only";
  // The child under popup is itself untouched, but it counts as inactive through its parent.
  // Passing true as the second argument brings it back into the result.
  popup->SetActive(false);
  EXPECT_EQ(world->FindByPath("btnSetting").size(), 1u);
  EXPECT_EQ(world->FindByPath("btnSetting", true).size(), 2u);
}

TEST_F(Scenes, FindFirstReturnsTheFirstActiveComponentOfAType) {
  struct Marker : Component {};
  GameObject* a = Make("a");
  a->AddComponent<Marker>();
  GameObject* b = Make("b");
  auto* mb = b->AddComponent<Marker>();
  // "a" was made first and would be the answer while active, so the search has to skip it to reach
  // mb.
  a->SetActive(false);
  EXPECT_EQ(world->FindFirst<Marker>(), mb);
}

TEST_F(Scenes, WorldTransformsComposeThroughParents) {
  GameObject* p = Make("p");
  p->SetLocalPosition({10, 0});
  p->SetLocalScale({2, 2});
  p->SetLocalRotation(90);
  GameObject* c = Make("c", p);
  c->SetLocalPosition({1, 0});
  // The parent's scale turns (1, 0) into (2, 0), its 90 degree rotation into (0, 2), and its
  // position moves that to (10, 2).
  EXPECT_NEAR(c->position().x, 10, 1e-4);
  EXPECT_NEAR(c->position().y, 2, 1e-4);
  c->SetPosition({0, 0});
  EXPECT_NEAR(c->position().x, 0, 1e-4);
  EXPECT_NEAR(c->position().y, 0, 1e-4);
  const Vec2 before = c->position();
  // Leaving the parent keeps the world placement: the position stays and the inherited scale of 2
  // becomes the object's own.
  c->SetParent(nullptr);
  EXPECT_NEAR(c->position().x, before.x, 1e-4);
  EXPECT_NEAR(c->lossyScale().x, 2, 1e-4);
}

TEST(WallClock, ParsesAndFormatsUtc) {
  const auto t = WallClock::ParseIso8601("2026-03-01T09:30:00Z");
  EXPECT_EQ(WallClock::FormatIso8601(t), "2026-03-01T09:30:00Z");
  // 11:30 at two hours ahead of UTC is 09:30 UTC, so the offset is subtracted.
  EXPECT_EQ(WallClock::FormatIso8601(WallClock::ParseIso8601("2026-03-01T11:30:00+02:00")), "2026-03-01T09:30:00Z");
  EXPECT_THROW(WallClock::ParseIso8601("yesterday"), std::invalid_argument);
  // A day the month does not have is refused, not rolled over into March.
  EXPECT_THROW(WallClock::ParseIso8601("2026-02-30T00:00:00Z"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
