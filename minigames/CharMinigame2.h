#pragma once
// The jump mini-game's character and referee. Each tap of the play button makes it jump; the
// first jump of an attempt launches the arrows, 2.5 s apart. Landing on the floor under the
// object "Floor_10" wins (a glide to the hat, then DoiMu); an arrow's hit loses (the lose popup
// 1 s later). The lose popup's replay (ActionController::ReplayMiniGame) resets the attempt.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween_ref.h"
#include "minigames/Arrow.h"

namespace game {

class CharMinigame2 : public engine::Component, public engine::CollisionListener2D {
 public:
  static void Describe(engine::ComponentFields<CharMinigame2>& f);
  std::string_view TypeName() const override { return "CharMinigame2"; }

  // The play button's handler: on the ground, hides the hint and jumps.
  void OnClickPlay();
  // From the ground, in neither Lost nor Won: vertical velocity jumpForce, arrows, `jump` sound.
  void Jump();
  // The body turns kinematic and glides to the hat in 1.5 s; Win when it arrives.
  void MoveToHat();
  // The `hat` sound, and 0.5 s later DoiMu on the level.
  void Win();
  // The replay: a new attempt from where the character and the arrows started.
  void ResetPos();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  float jumpForce = 5.0f;  // world units per second
  engine::Handle<engine::Rigidbody2D> rb;
  bool isGrounded = true;
  bool isArrowMove = false;
  engine::Vec2 originPos;
  bool isLose = false;
  bool isWin = false;
  std::vector<engine::Handle<Arrow>> arrows;
  engine::Handle<engine::GameObject> hat;
  engine::Handle<engine::GameObject> txtTut;
  engine::Handle<engine::GameObject> fxBlood;
  engine::ClipRef jump, hit;

 protected:
  // Fetches the body, notes the start position and listens for the replay.
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task IE_MoveArrow();
  engine::Task IE_Lose();
  engine::Task IE_Win();

  bool subscribed_ = false;
};

}  // namespace game
