#pragma once
// Small things every popup of the level scene does the same way.
#include <functional>
#include <initializer_list>

#include "engine/ui/button.h"

namespace game::popup {

void TapSound();
void Interactable(std::initializer_list<engine::Button*> buttons, bool value);
void Unbind(std::initializer_list<engine::Button*> buttons);
void Bind(engine::Button* button, std::function<void()> handler);
// An interstitial with empty placement, capping respected; `then` runs once it is done.
void AfterInterstitial(std::function<void()> then);
void ShowMrec();
void HideMRec();
void ShowSettingPopup();
// Stops the music and switches to "Home" with the transition.
void GoHome();

}  // namespace game::popup
