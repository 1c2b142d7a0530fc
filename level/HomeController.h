#pragma once
// The home screen "Home": the level list, the settings and music-mix buttons, the home music and
// banner. Until the first win popup has been seen the screen is in tutorial mode: the list does
// not scroll, only the level button with the hand reacts, and the other buttons are inert.
#include "engine/core/registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "frame/Singleton.h"

namespace game {

class HomeController : public Singleton<HomeController> {
 public:
  static void Describe(engine::ComponentFields<HomeController>& f);
  std::string_view TypeName() const override { return "HomeController"; }

  // "show_tut_home" still reads 0.
  static bool IsTutorial();

  // The settings button: inert in tutorial mode, else a tap sound and the setting popup.
  void OnClickSetting();
  // The music-mix button: inert in tutorial mode and while the game has no "MusicMix" scene,
  // else an interstitial and the switch to it.
  void OnClickMusicMix();

  engine::Handle<engine::Collider2D> bg;
  engine::Handle<engine::ScrollRect> scrollRect;
  bool isSelectLevel = false;
  engine::Handle<engine::Button> btnSetting;
  engine::Handle<engine::Button> btnMusicMix;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task IE_ShowBanner();
  // An overlay of the persistent UI is up: the background must not take touches.
  static bool OverlayUp();
};

}  // namespace game
