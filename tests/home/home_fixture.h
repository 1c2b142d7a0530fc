#pragma once
// A headless world for the home screen and the setting popup: the shared game world
// (tests/support/game_world.h) over the real assets; the frame's persistent objects (sound and music players, ad
// stand-ins, a persistent UI root with the scene switcher, the transition, the fake loading popup, the ad-break object,
// the no-internet panel and the real setting popup); the scene "Home" from its file, and small stand-ins for "Game" (a
// level that counts game seconds, and the level popups) and "MusicMix".
#include <string>
#include <string_view>

#include "engine/core/registry.h"
#include "tests/support/game_world.h"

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

class HomeTest : public GameWorldTest {
 protected:
  HomeTest();

  // "show_tut_home" as given, then the home scene, run until it has started.
  void EnterHome(bool tutorial);

  HomeController& home();
  ItemLevelUI& item(int index);
  SettingPopup& setting();
  ShareUIController& ui();
  CountingLevel* level();

  // A press on the object, a move by (0, dy) canvas units over `frames` frames, a release.
  // (Here rather than in GameWorldTest, where the name would hide the level's Drag component.)
  void Drag(const std::string& path, float dy, int frames = 20);
};

}  // namespace game::testing
