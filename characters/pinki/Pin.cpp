/*
 * A drag starts a waiting loop on the character, a release restores the idle one, and contact sets
 * isEnd and hands over to a timed sequence that completes the step and opens the mini-game.
 */
#include "characters/pinki/Pin.h"

#include "characters/ToolStep.h"
#include "engine/physics/collider_2d.h"
#include "frame/SoundController.h"

namespace game {

namespace {

// Takes a pointer to member so that the clip is read from the live controller; with no instance
// nothing plays.
void PlayerClip(engine::ClipRef SoundController::*clip) {
  if (auto* sound = SoundController::Instance()) sound->PlayOneShot(sound->*clip, 1.0f);
}

}  // namespace

void Pin::OnBeginDrag(engine::PointerEvent& eventData) {
  Drag::OnBeginDrag(eventData);
  if (lvController) lvController->PlayAnim("pin1", true);
}

void Pin::OnPointerUp(engine::PointerEvent& eventData) {
  Drag::OnPointerUp(eventData);
  // After contact the release must not replace "pin2" with the idle loop.
  if (!isEnd && lvController) lvController->PlayAnim(nameAnimIdle, true);
}

void Pin::OnTriggerEnter2D(engine::Collider2D& other) {
  if (isEnd || !lvController || !other.CompareTag("Mouth")) return;
  // Set before the sequence starts, so a second contact cannot start another.
  isEnd = true;
  StartSequence("IE_HandleStep", IE_HandleStep());
}

engine::Task Pin::IE_HandleStep() {
  tool::Vanish(gameObject());
  PlayerClip(&SoundController::eatFruit);
  lvController->PlayAnim("pin2", false);
  co_await engine::Wait(1.8);
  PlayerClip(&SoundController::swallow);
  co_await engine::Wait(0.7);
  PlayerClip(&SoundController::changeColor);
  co_await engine::Wait(0.8);
  lvController->TurnOffMixAnim();
  lvController->PlayAnim(nameAnimComplete, true);
  lvController->TurnOnMixAnim();
  lvController->StepComplete();
  co_await engine::Wait(1.5);
  lvController->ShowMinigame();
  tool::HideGroup(gameObject());
}

}  // namespace game
