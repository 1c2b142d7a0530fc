#pragma once
// A headless level for the mini-game tests: a world with stores in a temporary folder, UI, tweens,
// physics, silent clips and the asset catalogue (a mirror of the real assets, so that a test may
// add prefabs), the sound player and analytics, the level scene's controller (its Start never
// runs, so no level is loaded), the popups holder with a lose popup, and a test level whose
// `miniGame` is a mini-game prefab, inactive until Show().
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset_catalogue.h"
#include "engine/audio/clip_library.h"
#include "engine/core/math.h"
#include "engine/core/trace.h"
#include "level/LevelController.h"
#include "tests/support/world_fixture.h"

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

class MinigameTest : public engine::testing::WorldTest {
 protected:
  MinigameTest();
  ~MinigameTest() override;

  // Writes a prefab into the mirror (prefabs/<name>.json).
  void WritePrefab(const std::string& name, const std::string& json);
  // Builds the test level at "current_level" = `level` holding `prefab` as its mini-game.
  engine::GameObject* MakeLevel(const std::string& prefab, int level = 0);
  // ShowMinigame on the level, then one frame so that the mini-game starts.
  void Show();
  // Runs `fn` inside the next frame, where the game's own calls happen (in its sequence stage,
  // so that what it destroys is gone before the frame after).
  void DuringFrame(std::function<void()> fn);
  // The lose popup's replay as a player gets it: ActionController::ReplayMiniGame within a frame.
  void Replay();

  engine::GameObject* Find(const std::string& path) const;
  template <class T>
  T* Get(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Pointer input, through Input and the event system: a click, a press, moves, a release.
  void Tap(const engine::GameObject* object);
  void Press(engine::Vec2 screenPx);
  void MoveTo(engine::Vec2 screenPx);
  void Release();
  // The screen pixel of a world point (headless screens are one pixel per canvas unit).
  engine::Vec2 ScreenOfWorld(engine::Vec2 world) const;

  std::vector<engine::Json> Events(std::string_view kind, const engine::Json& fields = engine::Json::object()) const;
  int Count(std::string_view kind, const engine::Json& fields = engine::Json::object()) const {
    return static_cast<int>(Events(kind, fields).size());
  }
  double Now() const;
  int Pref(const std::string& key) const;
  void SetPref(const std::string& key, int value);
  // The level's "pass_level" flag, which the finish sets 4.5 s after DoiMu.
  bool LevelPassed(int level = 0) const;

  std::filesystem::path mirror;
  std::filesystem::path saveDir;
  engine::AssetCatalogue* assets = nullptr;
  engine::ClipLibrary* clips = nullptr;
  engine::GameObject* canvas = nullptr;
  GameplayController* gameplay = nullptr;
  LosePopup* losePopup = nullptr;
  TestLevelController* level = nullptr;
  engine::GameObject* miniGame = nullptr;
};

}  // namespace game::testing
