#pragma once
// A headless level scene for the tests: the shared game world (tests/support/game_world.h) over
// a mirror of the assets, so that a test can add prefabs of its own (prefabs/TestLevel.json, a
// level whose controller notes its steps), with the frame's persistent objects (sound and music
// players, ad and analytics stand-ins, the persistent UI with the scene switcher, the transition
// and the rating popup), and a "Game" scene built from assets/scenes/Game.json.
#include <optional>
#include <string>
#include <vector>

#include "level/LevelController.h"
#include "tests/support/game_world.h"

namespace game {
class GameplayController;
class PopupsGameController;
class ItemOptionUI;
}  // namespace game

namespace game::testing {

// A level whose five steps only note that they were called.
class TestLevelController : public LevelController {
 public:
  static void Describe(engine::ComponentFields<TestLevelController>& f) { DescribeLevel(f); }
  std::string_view TypeName() const override { return "TestLevelController"; }
  void DoStep1() override { calls.push_back(1); }
  void DoStep2() override { calls.push_back(2); }
  void DoStep3() override { calls.push_back(3); }
  void DoStep4() override { calls.push_back(4); }
  void DoStep5() override { calls.push_back(5); }
  std::vector<int> calls;
};

class LevelTest : public GameWorldTest {
 protected:
  LevelTest();

  // Names of the level list for the next "Game" scene built (the scene file's list when unset).
  void SetLevelNames(std::vector<std::string> names) { levelNames_ = std::move(names); }
  // The test level: crane button with a hint child, hand hint, options bar, tick, mini-game,
  // finish effect, five step groups and a draggable "tool" with its hand "toolHand", on the
  // Sample skeleton. With `crane` false it has no crane button.
  void WriteTestLevel(const std::string& name = "TestLevel", bool crane = true);

  // Enters the level scene the way a level button does: from "Home", LoadScene("Game", true),
  // and runs until the level is revealed (start popup up).
  void EnterLevelScene(int level = 0);

  GameplayController& gameplay();
  PopupsGameController& popups();
  TestLevelController* level();
  ItemOptionUI* option(int index);

 private:
  std::optional<std::vector<std::string>> levelNames_;
};

}  // namespace game::testing
