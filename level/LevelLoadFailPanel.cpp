/*
 * Offers one way out of a level that failed to load: the Home button is armed while the panel's
 * listeners are attached, and its click silences the music and switches to "Home".
 */
#include "level/LevelLoadFailPanel.h"

#include "engine/anim/animator.h"
#include "frame/ChangeSceneController.h"
#include "frame/MusicController.h"
#include "frame/SoundController.h"

namespace game {

void LevelLoadFailPanel::Describe(engine::ComponentFields<LevelLoadFailPanel>& f) {
  f.Add<engine::Handle<engine::Animator>>("anim", &LevelLoadFailPanel::anim)
      .Add("btnHome", &LevelLoadFailPanel::btnHome);
}

void LevelLoadFailPanel::AddListener() {
  ShowHidable::AddListener();
  if (btnHome) {
    // A click leaves the button disabled, so it has to be enabled again whenever the listeners are
    // attached.
    btnHome->interactable = true;
    btnHome->onClick.AddListener([this] { OnClickHome(); });
  }
}

void LevelLoadFailPanel::RemoveListener() {
  ShowHidable::RemoveListener();
  if (btnHome) btnHome->onClick.RemoveAllListeners();
}

void LevelLoadFailPanel::OnClickHome() {
  // Nothing was played, so nothing is counted and no interstitial stands in the way.
  if (btnHome) btnHome->interactable = false;
  // Each controller is looked up separately, so a missing sound or music controller does not block
  // the way home.
  if (auto* sound = SoundController::Instance()) sound->TapButtonNormal();
  if (auto* music = MusicController::Instance()) music->Stop();
  if (auto* scenes = ChangeSceneController::Instance()) scenes->LoadScene("Home", true);
}

}  // namespace game
