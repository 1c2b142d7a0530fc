/*
 * Runs a card popup from its opening sound to its close button. Enabling plays the sound, the end
 * of the show animation brings up the MREC, and a click on the button takes the MREC away before
 * the hide animation starts.
 */
#include "level/TutPopup.h"

#include "ads/AdsManager.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "frame/SoundController.h"

namespace game {

void TutPopup::Describe(engine::ComponentFields<TutPopup>& f) { f.Add("anim", &TutPopup::anim); }

void TutPopup::OnCreate() {
  ShowHidable::OnCreate();
  if (auto* close = gameObject().FindDeep("btnClose"))
    if (auto* button = close->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClickClose(); });
}

void TutPopup::OnEnable() {
  ShowHidable::OnEnable();
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->normalPopup, 1.0f);
}

void TutPopup::OnShowCompleted() {
  ShowHidable::OnShowCompleted();
  if (auto* ads = AdsManager::Instance()) ads->ShowMrec();
}

void TutPopup::OnClickClose() {
  // A second tap during the hide animation ends here, so the tap sound and the hide are not
  // started again.
  if (CurrentShowState() == ShowState::HideAnimation) return;
  if (auto* sound = SoundController::Instance()) sound->TapButtonNormal();
  if (auto* ads = AdsManager::Instance()) ads->HideMRec();
  Hide(true);
}

}  // namespace game
