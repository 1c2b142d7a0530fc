#pragma once
// A headless world for the home screen and the setting popup: the save database in a temporary
// folder, the UI, tweens, animation catalogues, silent clips and the asset catalogue over the real
// assets; the frame's persistent objects (sound and music players, ad stand-ins, a persistent UI
// root with the scene switcher, the transition, the fake loading popup, the ad-break object, the
// no-internet panel and the real setting popup); the scene "Home" from its file, and small
// stand-ins for "Game" (a level that counts game seconds, and the level popups) and "MusicMix".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset_catalogue.h"
#include "engine/audio/clip_library.h"
#include "engine/core/registry.h"
#include "tests/support/world_fixture.h"

namespace game {
class HomeController;
class ItemLevelUI;
class SettingPopup;
class ShowHidable;
class ShareUIController;
}  // namespace game

namespace game::testing {

// The level of the stand-in "Game" scene: a game-time sequence that counts whole seconds.
class CountingLevel : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<CountingLevel>&) {}
  std::string_view TypeName() const override { return "CountingLevel"; }
  int seconds = 0;

 protected:
  void Start() override;

 private:
  engine::Task IE_Count();
};

class HomeTest : public engine::testing::WorldTest {
 protected:
  HomeTest();
  ~HomeTest() override;

  // "show_tut_home" as given, then the home scene, run until it has started.
  void EnterHome(bool tutorial);
  // Switches to a scene at once (no transition) and runs one frame.
  void LoadScene(const std::string& name);

  HomeController& home();
  ItemLevelUI& item(int index);
  SettingPopup& setting();
  ShareUIController& ui();
  CountingLevel* level();

  engine::GameObject* Find(const std::string& path);
  // A click on the object's rectangle, through the input and the event system.
  void Tap(engine::GameObject* object);
  void Tap(const std::string& path) { Tap(Find(path)); }
  // A press on the object, a move by (0, dy) canvas units over `frames` frames, a release.
  void Drag(const std::string& path, float dy, int frames = 20);

  // Recorded trace events of one kind whose fields include these values.
  std::vector<engine::Json> Events(std::string_view kind, const engine::Json& fields = engine::Json::object()) const;
  // Real seconds at the first matching event (nullopt when there is none).
  std::optional<double> TimeOf(std::string_view kind, const engine::Json& fields = engine::Json::object()) const;
  double Now() const;
  int Pref(const std::string& key) const;
  void SetPref(const std::string& key, int value);

  std::filesystem::path saveDir;
  engine::AssetCatalogue* assets = nullptr;
  engine::ClipLibrary* clips = nullptr;
};

}  // namespace game::testing
