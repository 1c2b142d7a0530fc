/*
 * Makes the component classes of the frame, the ads and the services known to a registry by name.
 * It only fills the registry it is given and creates no component itself.
 */
#include "frame/Register.h"

#include "ads/AdsManager.h"
#include "ads/MrecBannerController.h"
#include "frame/ChangeSceneController.h"
#include "frame/LoadingController.h"
#include "frame/MusicController.h"
#include "frame/ShareUIController.h"
#include "frame/ShowHidable.h"
#include "frame/SoundController.h"
#include "frame/TransitionScene.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/RateManager.h"
#include "services/RemoteConfigControl.h"

namespace game {

// The string is the name a type is registered under. For the frame classes it equals what their
// TypeName() returns, so renaming one means changing both places.
void RegisterFrameComponents(engine::ComponentRegistry& r) {
  r.Add<SoundController>("SoundController");
  r.Add<MusicController>("MusicController");
  r.Add<ShowHidable>("ShowHidable");
  r.Add<TransitionScene>("TransitionScene");
  r.Add<ChangeSceneController>("ChangeSceneController");
  r.Add<ShareUIController>("ShareUIController");
  r.Add<LoadingController>("LoadingController");
  r.Add<AdsManager>("AdsManager");
  r.Add<MrecBannerController>("MrecBannerController");
  r.Add<AnalyticsManager>("AnalyticsManager");
  r.Add<RemoteConfigControl>("RemoteConfigControl");
  r.Add<CloudServicesManager>("CloudServicesManager");
  r.Add<AppsFlyerManager>("AppsFlyerManager");
  r.Add<RateManager>("RateManager");
}

}  // namespace game
