/*
 * Moves the ball vertically under the finger and restarts the attempt. A press stores the gap
 * between ball and pointer; a drag adds that gap to the pointer's height, clamps the sum and
 * leaves x as it was. isEnd, raised by Ball when an attempt is over, blocks both until the replay
 * event runs ResetMiniGame.
 */
#include "minigames/Minigame3Controller.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/camera.h"
#include "engine/device/input.h"
#include "frame/ActionController.h"
#include "minigames/Ball.h"
#include "minigames/SpawnVong.h"
#include "minigames/Vong.h"

namespace game {

void Minigame3Controller::Describe(engine::ComponentFields<Minigame3Controller>& f) {
  f.Add("ball", &Minigame3Controller::ball)
      .Add("spawnVong", &Minigame3Controller::spawnVong)
      .Add("textTut", &Minigame3Controller::textTut);
}

void Minigame3Controller::Start() {
  uiCamera = engine::Camera::main(world());
  ActionController::ReplayMiniGame.Add(this, &Minigame3Controller::ResetMiniGame);
  subscribed_ = true;
}

void Minigame3Controller::OnDestroy() {
  Singleton::OnDestroy();
  if (subscribed_) ActionController::ReplayMiniGame.Remove(this, &Minigame3Controller::ResetMiniGame);
  subscribed_ = false;
}

engine::Vec2 Minigame3Controller::GetMouseWorldPosition() const {
  const auto* input = world().FindService<engine::Input>();
  const engine::Vec2 px = input ? input->mousePosition() : engine::Vec2{};
  return uiCamera ? uiCamera->ScreenToWorld(px) : px;
}

void Minigame3Controller::OnPointerDown(engine::PointerEvent& /*e*/) {
  if (isEnd || !ball) return;
  mouseYOffset = ball->gameObject().position().y - GetMouseWorldPosition().y;
  if (textTut) textTut->SetActive(false);
}

void Minigame3Controller::OnDrag(engine::PointerEvent& /*e*/) {
  if (isEnd || !ball) return;
  engine::GameObject& b = ball->gameObject();
  // With the ball at 0.2 and the press at 0.5 the offset is -0.3. A drag to 0.9 then puts the ball
  // at 0.6, and one to 1.5 gives 1.2, which is cut to 0.85.
  const float y = std::clamp(GetMouseWorldPosition().y + mouseYOffset, kBallMinY, kBallMaxY);
  b.SetPosition({b.position().x, y});
}

void Minigame3Controller::ResetMiniGame() {
  vongs.clear();
  isEnd = false;
  if (ball)
    if (auto* b = ball->gameObject().GetComponent<Ball>()) b->ResetPos();
  if (!spawnVong) return;
  engine::GameObject& spawner = spawnVong->gameObject();
  // The old children go before the spawner starts again, so this loop cannot take a ring of the
  // new attempt.
  for (const auto& child : spawner.children()) world().Destroy(child.get());
  spawnVong->SpawnerVong();
}

}  // namespace game
