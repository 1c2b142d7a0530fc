/*
 * Runs an attempt at the jump mini-game through a few flags changed by taps, landings and hits. A
 * tap jumps if the character is grounded, and the first jump starts the arrow sequence. Collisions
 * settle the outcome: landing on the winning floor starts the glide to the hat and then the win,
 * while an arrow starts the delayed lose popup. The replay event clears isArrowMove and isLose and
 * puts the character and arrows back.
 */
#include "minigames/CharMinigame2.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "frame/ActionController.h"
#include "frame/PrefController.h"
#include "frame/SoundController.h"
#include "level/LevelController.h"
#include "level/LevelFail.h"
#include "level/LosePopup.h"
#include "level/PopupsGameController.h"
#include "minigames/TravelTrace.h"

namespace game {
namespace {

constexpr double kArrowInterval = 2.5;
constexpr double kLoseDelay = 1.0;
constexpr float kGlideSeconds = 1.5f;
constexpr double kWinDelay = 0.5;
// The winning floor is the grandparent of the ground collider a landing touches.
constexpr std::string_view kWinningFloor = "Floor_10";

void PlayOnce(const engine::ClipRef& clip) {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(clip, 1.0f);
}

}  // namespace

void CharMinigame2::Describe(engine::ComponentFields<CharMinigame2>& f) {
  f.Add("jumpForce", &CharMinigame2::jumpForce)
      .Add("isGrounded", &CharMinigame2::isGrounded)
      .Add("arrows", &CharMinigame2::arrows)
      .Add("hat", &CharMinigame2::hat)
      .Add("txtTut", &CharMinigame2::txtTut)
      .Add("fxBlood", &CharMinigame2::fxBlood)
      .Add("jump", &CharMinigame2::jump)
      .Add("hit", &CharMinigame2::hit);
}

void CharMinigame2::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody2D>();
  originPos = gameObject().position();
  ActionController::ReplayMiniGame.Add(this, &CharMinigame2::ResetPos);
  // OnDestroy reads this, so a component destroyed before its Start does not try to remove a
  // listener it never added.
  subscribed_ = true;
}

void CharMinigame2::OnDestroy() {
  if (subscribed_) ActionController::ReplayMiniGame.Remove(this, &CharMinigame2::ResetPos);
  subscribed_ = false;
}

void CharMinigame2::OnClickPlay() {
  if (!isGrounded) return;
  if (txtTut) txtTut->SetActive(false);
  Jump();
}

void CharMinigame2::Jump() {
  if (!isGrounded || isLose || isWin) return;
  // Only the vertical part is replaced, so the sideways speed that CharRunner gives the body
  // carries on through the jump.
  if (rb) rb->SetVelocity({rb->velocity().x, jumpForce});
  isGrounded = false;
  StartSequence("IE_MoveArrow", IE_MoveArrow());
  PlayOnce(jump);
}

// At most one per attempt: later jumps find isArrowMove set and end at once.
engine::Task CharMinigame2::IE_MoveArrow() {
  if (isArrowMove) co_return;
  isArrowMove = true;
  // Arrow 0 leaves at once, arrow 1 after 2.5 s and arrow 2 after 5 s. isLose is read again after
  // each wait, so a hit holds back the arrows still to come. An empty slot launches nothing but
  // still takes its 2.5 s.
  for (std::size_t i = 0;; ++i) {
    if (i >= arrows.size() || isLose) co_return;
    if (Arrow* arrow = arrows[i].Get()) arrow->Move();
    co_await engine::Wait(kArrowInterval);
  }
}

void CharMinigame2::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.CompareTag("Ground")) {
    isGrounded = true;
    const engine::GameObject* parent = collision.parent;
    const engine::GameObject* grandparent = parent ? parent->parent() : nullptr;
    // Testing isWin keeps another contact with the same floor from starting a second glide.
    if (grandparent && grandparent->name() == kWinningFloor && !isWin) {
      isWin = true;
      MoveToHat();
    }
  } else if (collision.CompareTag("Arrow") && !isLose) {
    PlayOnce(hit);
    if (fxBlood) fxBlood->SetActive(true);
    if (collision.parent)
      if (auto* arrow = collision.parent->GetComponent<Arrow>()) arrow->KillMove();
    CountLevelFailure(PrefController::CurrentLevel());
    StartSequence("IE_Lose", IE_Lose());
  }
}

engine::Task CharMinigame2::IE_Lose() {
  // Set before the wait, so that during that second jumps are refused, further arrow hits are not
  // counted and the arrow sequence ends at its next check.
  isLose = true;
  co_await engine::Wait(kLoseDelay);
  if (auto* popups = PopupsGameController::Instance(); popups && popups->losePopup) popups->losePopup->Show(true);
}

void CharMinigame2::MoveToHat() {
  // Kinematic: gravity and contacts no longer move it, the glide alone does.
  if (rb) rb->SetBodyType(engine::BodyType2D::Kinematic);
  if (!hat) return;
  engine::Handle<CharMinigame2> self(this);
  engine::tween::MoveTo(gameObject(), hat->position(), kGlideSeconds)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([self] {
        if (!self) return;
        TraceTravel(self->gameObject(), "complete");
        self->Win();
      });
  TraceTravel(gameObject(), "start", kGlideSeconds);
}

void CharMinigame2::Win() { StartSequence("IE_Win", IE_Win()); }

engine::Task CharMinigame2::IE_Win() {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->hat, 1.0f);
  co_await engine::Wait(kWinDelay);
  if (auto* level = LevelController::Instance()) level->DoiMu();
}

void CharMinigame2::ResetPos() {
  // Without this the first jump of the new attempt would find the flag set and launch no arrows.
  isArrowMove = false;
  isLose = false;
  gameObject().SetPosition(originPos);
  for (const auto& arrow : arrows)
    if (arrow) arrow->ResetPos();
}

}  // namespace game
