/*
 * Shows one step's state and starts that step when it is due. A tap closes canClick, goes through
 * the interstitial and ends in StartStep, which hides the bar, calls the level's step method and
 * reopens canClick.
 */
#include "level/ItemOptionUI.h"

#include "ads/AdsManager.h"
#include "engine/core/object.h"
#include "frame/ActionController.h"
#include "frame/PrefController.h"
#include "frame/SoundController.h"
#include "level/LevelController.h"

namespace game {

void ItemOptionUI::Describe(engine::ComponentFields<ItemOptionUI>& f) {
  f.Add("sttStep", &ItemOptionUI::sttStep)
      .Add("bgLock", &ItemOptionUI::bgLock)
      .Add("tick", &ItemOptionUI::tick)
      .Add("canClick", &ItemOptionUI::canClick);
}

void ItemOptionUI::Start() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener([this] { OnClickItem(); });
  SetupUI();
  ActionController::StepCompleted.Add(this, &ItemOptionUI::SetupUI);
}

void ItemOptionUI::OnDestroy() { ActionController::StepCompleted.Remove(this, &ItemOptionUI::SetupUI); }

void ItemOptionUI::SetupUI() {
  const int c = PrefController::CurrentStep();
  // At current step 2, buttons 0 and 1 are ticked, 2 is plain, and 3 and 4 are locked.
  if (bgLock) bgLock->SetActive(sttStep > c);
  if (tick) tick->SetActive(sttStep < c);
}

void ItemOptionUI::OnClickItem() {
  if (PrefController::CurrentStep() != sttStep || !canClick) return;
  // Closed until StartStep runs, so tapping again while the interstitial is pending cannot start
  // the step twice.
  canClick = false;
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->btnStep, 1.0f);
  engine::Handle<ItemOptionUI> self(this);
  auto done = [self] {
    if (self) self->StartStep();
  };
  if (auto* ads = AdsManager::Instance()) {
    ads->ShowInterstitial(done, "", false);
  } else {
    done();
  }
}

void ItemOptionUI::StartStep() {
  if (auto* level = LevelController::Instance()) {
    level->HideOptions();
    // sttStep counts from 0 and the methods from 1; other values start nothing.
    switch (sttStep) {
      case 0: level->DoStep1(); break;
      case 1: level->DoStep2(); break;
      case 2: level->DoStep3(); break;
      case 3: level->DoStep4(); break;
      case 4: level->DoStep5(); break;
      default: break;
    }
  }
  // Reopened even if no level controller was found, so the button does not stay dead.
  canClick = true;
}

}  // namespace game
