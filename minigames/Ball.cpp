/*
 * Turns what the ball touches into the outcome of an attempt. A losing or winning tag stops the
 * spawner and the rings at once, then a timed task shows the lose popup or calls DoiMu on the
 * level. The controller's list of rings and its isEnd flag are the state shared with the touch
 * area.
 */
#include "minigames/Ball.h"

#include "engine/core/object.h"
#include "engine/physics/collider_2d.h"
#include "frame/PrefController.h"
#include "frame/SoundController.h"
#include "level/LevelController.h"
#include "level/LevelFail.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "minigames/Minigame3Controller.h"
#include "minigames/SpawnVong.h"
#include "minigames/Vong.h"

namespace game {
namespace {

constexpr double kEndDelay = 0.5;

void PlayOnce(const engine::ClipRef& clip) {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(clip, 1.0f);
}

}  // namespace

void Ball::Describe(engine::ComponentFields<Ball>& f) {
  f.Add("spawnVong", &Ball::spawnVong).Add("pass", &Ball::pass).Add("wrong", &Ball::wrong);
}

void Ball::Start() { originPos = gameObject().position(); }

void Ball::ResetPos() { gameObject().SetPosition(originPos); }

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.CompareTag("Circle")) {
    PlayOnce(wrong);
    StopAttempt();
    // Counted at the touch and not after the delay, so the failure is recorded even if no popup
    // can be shown.
    CountLevelFailure(PrefController::CurrentLevel());
    StartSequence("IE_ShowLose", IE_ShowLose());
  }
  if (other.CompareTag("Pass")) PlayOnce(pass);
  if (other.CompareTag("Hat")) {
    PlayOnce(pass);
    StopAttempt();
    StartSequence("IE_Win", IE_Win());
  }
}

void Ball::StopAttempt() {
  if (spawnVong) spawnVong->StopSpawn();
  auto* controller = Minigame3Controller::Instance();
  if (!controller) return;
  // While this is set the controller ignores presses and drags, which is what holds the ball; its
  // ResetMiniGame clears it.
  controller->isEnd = true;
  // A listed ring may be gone already, so each handle is tested first.
  for (const auto& vong : controller->vongs)
    if (vong) vong->KillTween();
}

engine::Task Ball::IE_ShowLose() {
  co_await engine::Wait(kEndDelay);
  if (auto* popups = PopupsGameController::Instance(); popups && popups->losePopup) popups->losePopup->Show(true);
}

engine::Task Ball::IE_Win() {
  co_await engine::Wait(kEndDelay);
  if (auto* level = LevelController::Instance()) level->DoiMu();
}

}  // namespace game
