/*
 * Offers to skip the current level for a rewarded ad, with the level frozen while the player
 * decides. Watching leads to the next level, while tapping to close returns to the same one; on
 * both paths time runs again only after the popup has hidden.
 */
#include "level/SkipLevelPopup.h"

#include "ads/AdsManager.h"
#include "ads/MrecBannerController.h"
#include "engine/core/world.h"
#include "frame/SoundController.h"
#include "level/PopupHelpers.h"
#include "level/PopupsGameController.h"

namespace game {

void SkipLevelPopup::Describe(engine::ComponentFields<SkipLevelPopup>& f) {
  DescribeChar(f);
  f.Add("btnWatchAds", &SkipLevelPopup::btnWatchAds).Add("tapToClose", &SkipLevelPopup::tapToClose);
}

void SkipLevelPopup::OnEnable() {
  CharPopup::OnEnable();
  // Watching locks its button, so both are enabled again on each appearance.
  popup::Interactable({btnWatchAds.Get(), tapToClose.Get()}, true);
  InitChar("_Win");
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->winPopup, 1.0f);
  if (auto* banners = MrecBannerController::I()) banners->HideMrecCollap();
  // The level waits while the player decides; this popup animates in real time.
  world().time().SetTimeScale(0.0f);
}

void SkipLevelPopup::OnShowCompleted() {
  CharPopup::OnShowCompleted();
  popup::ShowMrec();
}

void SkipLevelPopup::AddListener() {
  CharPopup::AddListener();
  popup::Bind(btnWatchAds.Get(), [this] { OnClickWatchAds(); });
  popup::Bind(tapToClose.Get(), [this] { OnClickTapToClose(); });
}

void SkipLevelPopup::RemoveListener() {
  CharPopup::RemoveListener();
  popup::Unbind({btnWatchAds.Get(), tapToClose.Get()});
}

void SkipLevelPopup::OnClickWatchAds() {
  // Only the watch button is locked, against a second ad request; closing stays possible.
  popup::Interactable({btnWatchAds.Get()}, false);
  popup::TapSound();
  auto* ads = AdsManager::Instance();
  if (!ads) return;
  engine::Handle<SkipLevelPopup> self(this);
  ads->ShowRewarded(
      [self] {
        popup::HideMRec();
        // The next level is loaded before the hide starts, so it is set up behind the popup with
        // time still at 0. The call is static and does not need this popup to be alive.
        PopupsGameController::AdvanceLevel();
        if (self)
          self->Hide(true, [self] {
            if (self) self->world().time().SetTimeScale(1.0f);
          });
      },
      "");
}

void SkipLevelPopup::OnClickTapToClose() {
  popup::TapSound();
  popup::HideMRec();
  engine::Handle<SkipLevelPopup> self(this);
  // The handle guards against the popup being destroyed before its hide animation ends.
  Hide(true, [self] {
    if (self) self->world().time().SetTimeScale(1.0f);
  });
}

}  // namespace game
