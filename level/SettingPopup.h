#pragma once
// The setting popup, one panel on the persistent UI root for every scene: sound, music and
// vibration toggles, and in the level scene resume and quit, with the level paused (time scale
// 0) from its activation until its hide has finished. Its animator must run in unscaled time.
// Raises ActionController::SettingShow when it becomes active and SettingHide once it has hidden.
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "frame/ShowHidable.h"

namespace game {

class SettingPopup : public ShowHidable {
 public:
  static void Describe(engine::ComponentFields<SettingPopup>& f);
  std::string_view TypeName() const override { return "SettingPopup"; }

  // Child 0 of the toggle (its "on" picture) shown when `value`, child 1 ("off") otherwise.
  void ShowHideBtnOnOffSound(bool value);
  void ShowHideBtnOnOffMusic(bool value);
  void ShowHideBtnOnOffVibration(bool value);

  void OnClickSound();
  void OnClickMusic();
  void OnClickVibration();
  // Resume, the background and the close cross.
  void OnClickClose();
  void OnClickQuit();

  engine::Handle<engine::Button> btnSound, btnMusic, btnVibrations, btnResume, btnQuit, btnBg;
  bool _isInHome = false;
  // The cross in the card's corner closes like resume, so every scene has a visible way out.
  engine::Handle<engine::Button> btnClose;
  // The card is shorter where resume and quit are hidden.
  engine::Handle<engine::RectTransform> card;
  float cardHeight = 900.0f;
  float cardHeightCompact = 720.0f;

 protected:
  void OnEnable() override;
  void OnShowCompleted() override;
  void OnHideCompleted() override;
  void AddListener() override;
  void RemoveListener() override;

 private:
  enum class Where { Home, MusicMix, Level };
  Where ActiveScene() const;
  // Time back to 1 and, unless the fake loading popup is up, the home banner arrangement.
  void ResumeOutsideLevel();
  bool Hiding() const { return CurrentShowState() == ShowState::HideAnimation; }
};

}  // namespace game
