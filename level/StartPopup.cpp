#include "level/StartPopup.h"

#include "ads/MrecBannerController.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "frame/SoundController.h"

namespace game {

void StartPopup::Describe(engine::ComponentFields<StartPopup>& f) {
  f.Add<engine::Handle<engine::Animator>>("anim", &StartPopup::anim);
}

void StartPopup::OnCreate() {
  ShowHidable::OnCreate();
  // The start button is part of the popup's own layout, so the popup binds it itself.
  if (auto* start = gameObject().FindDeep("btnStart"))
    if (auto* button = start->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClickStart(); });
}

void StartPopup::OnClickStart() {
  if (auto* sound = SoundController::Instance()) sound->TapButtonNormal();
  Hide(true, [] {
    if (auto* banners = MrecBannerController::I()) banners->ShowBanner(false);
  });
}

}  // namespace game
