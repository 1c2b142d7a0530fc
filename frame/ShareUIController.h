#pragma once
// The persistent UI root: the popups and panels every scene shares, and the transition.
#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "frame/ShowHidable.h"
#include "frame/Singleton.h"

namespace game {

class TransitionScene;

class ShareUIController : public Singleton<ShareUIController> {
 public:
  static void Describe(engine::ComponentFields<ShareUIController>& f);
  std::string_view TypeName() const override { return "ShareUIController"; }

  // Asks the engine to drop assets nothing references any more.
  void UnloadAssets();

  engine::Handle<ShowHidable> settingPopup;
  engine::Handle<ShowHidable> rateManager;
  engine::Handle<ShowHidable> loadingFake;
  engine::Handle<engine::GameObject> fakePopup;
  engine::Handle<engine::GameObject> panelNoInternet;
  engine::Handle<TransitionScene> transitionScene;
  engine::Handle<engine::Text> fpsText;

 protected:
  void OnCreate() override;
};

}  // namespace game
