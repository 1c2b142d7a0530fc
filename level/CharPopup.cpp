/*
 * Swaps the character pose of a popup: InitChar gives back the earlier pose, requests the new one
 * by name, and OnCharLoaded keeps the finished instance in curChar, with loading_ telling the
 * current request from a replaced one.
 */
#include "level/CharPopup.h"

#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"
#include "frame/PrefController.h"
#include "level/GameplayController.h"

namespace game {
namespace {

// Pose assets live in their own folder of the prefabs, named after the character and the pose.
constexpr const char* kPoseFolder = "poses/";

std::string CurrentCharacter() {
  auto* gameplay = GameplayController::Instance();
  const int n = PrefController::CurrentLevel();
  // The index has to be below the list size: with 15 names, 14 is the last usable one and 15 gives
  // an empty name.
  if (!gameplay || n < 0 || static_cast<std::size_t>(n) >= gameplay->nameChars.size()) return "";
  return gameplay->nameChars[static_cast<std::size_t>(n)];
}

}  // namespace

void CharPopup::InitChar(std::string_view suffix) {
  auto* assets = world().FindService<engine::AssetCatalogue>();
  if (!assets) return;
  // A finished request is merely dropped here, since its instance went to curChar and is released
  // through that.
  if (auto op = std::exchange(loading_, nullptr); op && !op->isDone()) assets->Release(op);
  if (curChar) assets->Release(curChar.Get());
  nameAddressable = CurrentCharacter() + std::string(suffix);
  loading_ = assets->InstantiateAsync(kPoseFolder + nameAddressable, mask.Get());
  engine::Handle<CharPopup> self(this);
  loading_->OnCompleted([self](engine::InstantiateOperation& handle) {
    // The popup may be gone when the load ends, so the handle is tested before loading_ is read.
    if (self && self->loading_.get() == &handle) self->OnCharLoaded(handle);
  });
}

void CharPopup::OnCharLoaded(engine::InstantiateOperation& handle) {
  if (!handle.succeeded()) {
    engine::log::Error("Failed to load level: {}", handle.errorMessage());
    return;
  }
  curChar = handle.instance();
}

void CharPopup::OnDestroy() {
  ShowHidable::OnDestroy();
  if (auto op = std::exchange(loading_, nullptr); op && !op->isDone())
    if (auto* assets = world().FindService<engine::AssetCatalogue>()) assets->Release(op);
}

}  // namespace game
