#pragma once
// The ad manager as the screens see it. Every request is an `ad` trace event named after the
// operation. Contracts: ShowInterstitial runs actionDone exactly once (at once when no ad shows,
// else when the ad closes or fails); ShowRewarded runs callBack only when a reward was earned.
#include <functional>
#include <string>

#include "engine/core/registry.h"
#include "frame/Singleton.h"

namespace game {

class AdsManager : public Singleton<AdsManager> {
 public:
  static void Describe(engine::ComponentFields<AdsManager>&) {}
  std::string_view TypeName() const override { return "AdsManager"; }

  void ShowInterstitial(std::function<void()> actionDone, const std::string& placement, bool ignoreCapping);
  void ShowRewarded(std::function<void()> callBack, const std::string& placement);
  void ShowAOA(bool isFirstTime);
  void ShowBanner();
  void HideBanner();
  void ShowMrec();
  void HideMRec();

 private:
  void Request(const char* op, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace game
