#pragma once
// The boot scene: first-launch defaults, a 6-second loading bar that stops while offline, then
// an app-open ad request and the switch to "Home".
#include "engine/core/registry.h"
#include "engine/ui/image.h"

namespace game {

class LoadingController : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<LoadingController>& f);
  std::string_view TypeName() const override { return "LoadingController"; }

  engine::Handle<engine::Image> slider;
  float timeRemain = 6.0f;
  float timeLoadMax = 6.0f;
  bool isLoadDone = false;
  bool isDisconnect = false;

 protected:
  void Start() override;

 private:
  void SetFill(float fill);
  engine::Task IE_BootTimer();
  engine::Task IE_HandOver();
};

}  // namespace game
