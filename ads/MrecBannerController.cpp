/*
 * Turns banner requests into `ad` trace events of format mrec_banner, told apart by their op;
 * nothing is drawn and no state is kept.
 */
#include "ads/MrecBannerController.h"

namespace game {

void MrecBannerController::ShowBanner(bool isInHome) {
  world().trace().Emit("ad", {{"op", "ShowBanner"}, {"format", "mrec_banner"}, {"isInHome", isInHome}});
}
void MrecBannerController::HideAllBanner() {
  world().trace().Emit("ad", {{"op", "HideAllBanner"}, {"format", "mrec_banner"}});
}
void MrecBannerController::HideMrecCollap() {
  world().trace().Emit("ad", {{"op", "HideMrecCollap"}, {"format", "mrec_banner"}});
}

}  // namespace game
