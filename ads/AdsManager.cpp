#include "ads/AdsManager.h"

#include "engine/core/log.h"

namespace game {

void AdsManager::Request(const char* op, nlohmann::json fields) {
  fields["op"] = op;
  world().trace().Emit("ad", std::move(fields));
}

void AdsManager::ShowInterstitial(std::function<void()> actionDone, const std::string& placement, bool ignoreCapping) {
  Request("ShowInterstitial", {{"format", "interstitial"}, {"placement", placement}, {"ignoreCapping", ignoreCapping}});
  // No interstitial is shown: the caller moves on at once.
  if (actionDone) actionDone();
}

void AdsManager::ShowRewarded(std::function<void()> /*callBack*/, const std::string& placement) {
  // No rewarded ad is available, so no reward is ever granted.
  Request("ShowRewarded", {{"format", "rewarded"}, {"placement", placement}});
}

void AdsManager::ShowAOA(bool isFirstTime) {
  Request("ShowAOA", {{"format", "app_open"}, {"isFirstTime", isFirstTime}});
}
void AdsManager::ShowBanner() { Request("ShowBanner", {{"format", "banner"}}); }
void AdsManager::HideBanner() { Request("HideBanner", {{"format", "banner"}}); }
void AdsManager::ShowMrec() { Request("ShowMrec", {{"format", "mrec"}}); }
void AdsManager::HideMRec() { Request("HideMRec", {{"format", "mrec"}}); }

}  // namespace game
