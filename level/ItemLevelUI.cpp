/*
 * Draws one level button and turns an accepted tap into a switch to the level scene. Start binds
 * the click, draws the passed state, applies the tutorial limits and subscribes to the shared
 * selection event. An accepted tap sets HomeController's flag and raises that event, which
 * disables the subscribed buttons, this one included. The level index is stored in the
 * continuation, just before the scene is loaded.
 */
#include "level/ItemLevelUI.h"

#include "ads/AdsManager.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "frame/ActionController.h"
#include "frame/ChangeSceneController.h"
#include "frame/KeyController.h"
#include "frame/MusicController.h"
#include "frame/PrefController.h"
#include "frame/SoundController.h"
#include "level/HomeController.h"

namespace game {

void ItemLevelUI::Describe(engine::ComponentFields<ItemLevelUI>& f) {
  f.Add("sttLevel", &ItemLevelUI::sttLevel)
      .Add("hand", &ItemLevelUI::hand)
      .Add("txtLevel", &ItemLevelUI::txtLevel)
      .Add("badgePassed", &ItemLevelUI::badgePassed)
      .Add("spritePassed", &ItemLevelUI::spritePassed);
}

void ItemLevelUI::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener([this] { OnClickLevel(); });
  ShowLevel();
  if (!HomeController::IsTutorial()) {
    if (hand) hand->SetActive(false);
  } else if (!hand) {
    // In the tutorial a button without the hand is switched off, which leaves the one carrying it
    // as the only choice.
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetEnabled(false);
  }
  ActionController::IsSelectedLevel.Add(this, &ItemLevelUI::IsSelectedLevel);
}

// Must mirror the subscription in Start, or the event would call into a destroyed button.
void ItemLevelUI::OnDestroy() { ActionController::IsSelectedLevel.Remove(this, &ItemLevelUI::IsSelectedLevel); }

void ItemLevelUI::ShowLevel() {
  // The label counts from 1 and the key from 0: sttLevel 4 shows "5" and reads the passed flag
  // ending in "4".
  if (txtLevel) txtLevel->text = std::to_string(sttLevel + 1);
  const bool passed = PrefController::GetBool(std::string(KeyController::PASS_LEVEL) + std::to_string(sttLevel));
  if (badgePassed) badgePassed->SetActive(passed);
  if (auto* image = gameObject().GetComponent<engine::Image>(); image && passed && !spritePassed.empty())
    image->sprite = spritePassed;
}

void ItemLevelUI::IsSelectedLevel() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) button->SetEnabled(false);
}

void ItemLevelUI::OnClickLevel() {
  auto* home = HomeController::Instance();
  if (home && home->isSelectLevel) return;
  if (HomeController::IsTutorial()) {
    // Repeats the tutorial rule from Start for a call that does not come through the disabled
    // button.
    if (!hand) return;
    hand->SetActive(false);
  }
  if (home) home->isSelectLevel = true;
  ActionController::IsSelectedLevel.Raise();
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->btnConfirm, 1.0f);
  // Copied so that the continuation needs no pointer to this button, which may be gone when it
  // runs.
  const int level = sttLevel;
  auto go = [level] {
    PrefController::SetCurrentLevel(level);
    if (auto* music = MusicController::Instance()) music->Stop();
    if (auto* scenes = ChangeSceneController::Instance()) scenes->LoadScene("Game", true);
  };
  if (auto* ads = AdsManager::Instance()) {
    ads->ShowInterstitial(go, "", false);
  } else {
    go();
  }
}

}  // namespace game
