/*
 * Sends a pressed candidate along its path and shows at the end whether it was the right one. The
 * press claims a flag held by GameplayController, so other candidates ignore presses until the
 * travel is over. Meanwhile the settings events pause and resume the tweens and the walk loop. A
 * travel ends in HandleMoveComplete, or in OnDisable if it is cut short, and both release the flag
 * and stop the sound.
 */
#include "minigames/SearchHat.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "frame/ActionController.h"
#include "frame/SoundController.h"
#include "level/GameplayController.h"
#include "level/LevelController.h"
#include "minigames/TravelTrace.h"

namespace game {
namespace {

// The travel flag is shared by every candidate of the level scene.
bool Searching() {
  auto* gameplay = GameplayController::Instance();
  return gameplay && gameplay->isSearchingHat;
}

void SetSearching(bool value) {
  if (auto* gameplay = GameplayController::Instance()) gameplay->isSearchingHat = value;
}

}  // namespace

void SearchHat::Describe(engine::ComponentFields<SearchHat>& f) {
  f.Add("isSearchTrue", &SearchHat::isSearchTrue)
      .Add("paths", &SearchHat::paths)
      .Add("duration", &SearchHat::duration)
      .Add("fxBlood", &SearchHat::fxBlood);
}

void SearchHat::Start() {
  ActionController::SettingShow.Add(this, &SearchHat::SettingPopupShowing);
  ActionController::SettingHide.Add(this, &SearchHat::SettingPopupHide);
  subscribed_ = true;
}

void SearchHat::OnDisable() {
  // travelling_ marks the candidate that owns the travel. Without this test, disabling an idle one
  // would release the shared flag and silence the walk of another.
  if (!travelling_) return;
  travelling_ = false;
  travel_.Kill(false);
  travel_ = engine::TweenRef();
  TraceTravel(gameObject(), "kill");
  SetSearching(false);
  if (auto* sound = SoundController::Instance()) sound->Stop();
}

void SearchHat::OnDestroy() {
  if (!subscribed_) return;
  ActionController::SettingShow.Remove(this, &SearchHat::SettingPopupShowing);
  ActionController::SettingHide.Remove(this, &SearchHat::SettingPopupHide);
  subscribed_ = false;
}

void SearchHat::OnPointerDown(engine::PointerEvent& /*e*/) {
  if (!GameplayController::Instance() || Searching()) return;
  SetSearching(true);
  auto* sound = SoundController::Instance();
  if (sound) sound->PlayLoop(sound->walk);
  // Empty slots are dropped, so the path runs through the remaining points in their listed order.
  std::vector<engine::Vec2> points;
  points.reserve(paths.size());
  for (const auto& point : paths)
    if (point) points.push_back(point->position());
  engine::Handle<SearchHat> self(this);
  travel_ =
      engine::tween::PathTo(gameObject(), std::move(points), duration).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (self) self->HandleMoveComplete();
      });
  travelling_ = true;
  TraceTravel(gameObject(), "start", duration);
}

void SearchHat::HandleMoveComplete() {
  // Cleared on arrival, so a later OnDisable finds no travel to kill and leaves the flag and the
  // sound alone.
  travelling_ = false;
  travel_ = engine::TweenRef();
  TraceTravel(gameObject(), "complete");
  SetSearching(false);
  auto* sound = SoundController::Instance();
  if (sound) sound->Stop();
  if (isSearchTrue) {
    if (sound) sound->PlayOneShot(sound->hat, 1.0f);
    if (auto* level = LevelController::Instance()) level->DoiMu();
    return;
  }
  if (sound) sound->PlayOneShot(sound->die, 1.0f);
  if (fxBlood) fxBlood->SetActive(true);
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
}

void SearchHat::SettingPopupShowing() {
  if (!Searching()) return;
  if (auto* sound = SoundController::Instance()) sound->Stop();
  engine::TweenSystem::Of(world()).PauseAll();
  // Each subscribed candidate gets this event and repeats the stop and the pause, but only the one
  // on its way writes the trace.
  if (travelling_) TraceTravel(gameObject(), "pause");
}

void SearchHat::SettingPopupHide() {
  // Without a travel there is no walk to take up again; lacking this test, closing the settings
  // would start the loop in an idle scene.
  if (!Searching()) return;
  if (auto* sound = SoundController::Instance()) sound->PlayLoop(sound->walk);
  engine::TweenSystem::Of(world()).ResumeAll();
  if (travelling_) TraceTravel(gameObject(), "resume");
}

}  // namespace game
