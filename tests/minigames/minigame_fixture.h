#pragma once
// A headless level for the mini-game tests: the shared game world (tests/support/game_world.h)
// with physics, over a mirror of the assets so that a test may add prefabs; the sound player and
// analytics, the level scene's controller (its Start never
// runs, so no level is loaded), the popups holder with a lose popup, and a test level whose
// `miniGame` is a mini-game prefab, inactive until Show().
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "level/LevelController.h"
#include "tests/support/game_world.h"

namespace game {
class GameplayController;
class LosePopup;
}  // namespace game

namespace game::testing {

class TestLevelController : public LevelController {
 public:
  static void Describe(engine::ComponentFields<TestLevelController>& f) { DescribeLevel(f); }
  std::string_view TypeName() const override { return "TestLevelController"; }
  void DoStep1() override {}
  void DoStep2() override {}
  void DoStep3() override {}
  void DoStep4() override {}
  void DoStep5() override {}
};

class MinigameTest : public GameWorldTest {
 protected:
  MinigameTest();
  ~MinigameTest() override;

  // Builds the test level at "current_level" = `level` holding `prefab` as its mini-game.
  engine::GameObject* MakeLevel(const std::string& prefab, int level = 0);
  // ShowMinigame on the level, then one frame so that the mini-game starts.
  void Show();
  // Runs `fn` inside the next frame, where the game's own calls happen (in its sequence stage,
  // so that what it destroys is gone before the frame after).
  void DuringFrame(std::function<void()> fn);
  // The lose popup's replay as a player gets it: ActionController::ReplayMiniGame within a frame.
  void Replay();

  // The screen pixel of a world point (headless screens are one pixel per canvas unit).
  engine::Vec2 ScreenOfWorld(engine::Vec2 world) const;

  // The level's "pass_level" flag, which the finish sets 4.5 s after DoiMu.
  bool LevelPassed(int level = 0) const;

  engine::GameObject* canvas = nullptr;
  GameplayController* gameplay = nullptr;
  LosePopup* losePopup = nullptr;
  TestLevelController* level = nullptr;
  engine::GameObject* miniGame = nullptr;
};

}  // namespace game::testing
