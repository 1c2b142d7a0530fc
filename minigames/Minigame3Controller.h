#pragma once
// The ring-and-hat mini-game's touch area and referee: a press notes the ball's offset to the
// finger, a drag moves the ball up and down (world y -0.95 .. 0.85) keeping that offset. It lists
// the rings of the attempt and restarts the attempt on ActionController::ReplayMiniGame.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "frame/Singleton.h"

namespace engine {
class Camera;
}

namespace game {

class SpawnVong;
class Vong;

class Minigame3Controller : public Singleton<Minigame3Controller>,
                            public engine::PointerDownHandler,
                            public engine::DragHandler {
 public:
  static void Describe(engine::ComponentFields<Minigame3Controller>& f);
  std::string_view TypeName() const override { return "Minigame3Controller"; }

  static constexpr float kBallMinY = -0.95f;
  static constexpr float kBallMaxY = 0.85f;

  void OnPointerDown(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  // The pointer's screen position in world space through uiCamera (the screen position itself
  // without a camera).
  engine::Vec2 GetMouseWorldPosition() const;
  // Empties the list, lets the ball move again, puts it back, clears the rings and spawns anew.
  void ResetMiniGame();

  engine::Handle<engine::RectTransform> ball;
  engine::Handle<SpawnVong> spawnVong;
  engine::Handle<engine::GameObject> textTut;
  std::vector<engine::Handle<Vong>> vongs;
  bool isEnd = false;
  float mouseYOffset = 0.0f;
  const engine::Camera* uiCamera = nullptr;  // the world's, fetched at start

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace game
