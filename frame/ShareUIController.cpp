/*
 * Keeps the shared UI root alive across scene changes and exposes its popups and panels as
 * described fields, which other code reaches through Instance().
 */
#include "frame/ShareUIController.h"

#include "engine/assets/asset_catalogue.h"
#include "frame/TransitionScene.h"

namespace game {

void ShareUIController::Describe(engine::ComponentFields<ShareUIController>& f) {
  f.Add("settingPopup", &ShareUIController::settingPopup)
      .Add("rateManager", &ShareUIController::rateManager)
      .Add("loadingFake", &ShareUIController::loadingFake)
      .Add("fakePopup", &ShareUIController::fakePopup)
      .Add("panelNoInternet", &ShareUIController::panelNoInternet)
      .Add("transitionScene", &ShareUIController::transitionScene)
      .Add("fpsText", &ShareUIController::fpsText);
}

void ShareUIController::OnCreate() {
  // The base call registers this object as the instance, so an override that left it out would
  // make Instance() fall back on a search.
  Singleton::OnCreate();
  world().DontDestroyOnLoad(&gameObject());
}

void ShareUIController::UnloadAssets() {
  if (auto* assets = world().FindService<engine::AssetCatalogue>()) assets->UnloadUnusedAssets();
}

}  // namespace game
