#pragma once
// A headless level scene for the tests: a world with the save database in a temporary folder,
// the UI, tweens, animation catalogues, a clip library and the asset catalogue, the frame's
// persistent objects (sound and music players, ad and analytics stand-ins, the persistent UI
// with the scene switcher, the transition and the rating popup), and a "Game" scene built from
// assets/scenes/Game.json.
//
// The catalogue reads a mirror of the real assets folder (links to its files), so that a test
// can add prefabs of its own: prefabs/TestLevel.json, a level whose controller notes its steps.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_catalogue.h"
#include "engine/audio/clip_library.h"
#include "engine/core/trace.h"
#include "level/LevelController.h"
#include "tests/support/world_fixture.h"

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

class LevelTest : public engine::testing::WorldTest {
 protected:
  LevelTest();
  ~LevelTest() override;

  // Names of the level list for the next "Game" scene built (the scene file's list when unset).
  void SetLevelNames(std::vector<std::string> names) { levelNames_ = std::move(names); }
  // Writes a prefab into the mirror (prefabs/<name>.json).
  void WritePrefab(const std::string& name, const std::string& json);
  // The test level: crane button with a hint child, hand hint, options bar, tick, mini-game,
  // finish effect, five step groups and a draggable "tool" with its hand "toolHand", on the
  // Sample skeleton. With `crane` false it has no
  // crane button.
  void WriteTestLevel(const std::string& name = "TestLevel", bool crane = true);

  // Enters the level scene the way a level button does: from "Home", LoadScene("Game", true),
  // and runs until the level is revealed (start popup up).
  void EnterLevelScene(int level = 0);
  void LoadScene(const std::string& name);

  GameplayController& gameplay();
  PopupsGameController& popups();
  TestLevelController* level();
  ItemOptionUI* option(int index);
  engine::GameObject* Find(const std::string& path);

  // A click on the object's rectangle, through the input and the event system.
  void Tap(engine::GameObject* object);
  void Tap(const std::string& path) { Tap(Find(path)); }

  // Recorded trace events of one kind whose fields include these values.
  std::vector<engine::Json> Events(std::string_view kind, const engine::Json& fields = engine::Json::object()) const;
  // Real seconds of the first matching event since `since` (nullopt when none).
  std::optional<double> TimeOf(std::string_view kind, const engine::Json& fields, double since = 0.0) const;
  double Now() const;
  int Pref(const std::string& key) const;
  void SetPref(const std::string& key, int value);

  std::filesystem::path mirror;
  std::filesystem::path saveDir;
  engine::AssetCatalogue* assets = nullptr;
  engine::ClipLibrary* clips = nullptr;

 private:
  std::optional<std::vector<std::string>> levelNames_;
};

}  // namespace game::testing
