#pragma once
// Which banners suit the current screen. Requests only: each is an `ad` trace event.
#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

class MrecBannerController : public Singleton<MrecBannerController> {
 public:
  static void Describe(engine::ComponentFields<MrecBannerController>&) {}
  std::string_view TypeName() const override { return "MrecBannerController"; }
  static MrecBannerController* I() { return Instance(); }

  void ShowBanner(bool isInHome);
  void HideAllBanner();
  void HideMrecCollap();
};

}  // namespace game
