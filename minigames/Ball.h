#pragma once
// The ring-and-hat mini-game's ball. Its trigger decides the attempt: a ring's body ("Circle")
// loses (the lose popup 0.5 s later), a ring's opening ("Pass") only sounds, the hat ("Hat") wins
// (DoiMu 0.5 s later). Either end stops the spawner and freezes every ring.
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_library.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/physics/contact_listener.h"

namespace game {

class SpawnVong;

class Ball : public engine::Component, public engine::TriggerListener2D {
 public:
  static void Describe(engine::ComponentFields<Ball>& f);
  std::string_view TypeName() const override { return "Ball"; }

  // Back to where the ball was when the mini-game started.
  void ResetPos();
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Handle<SpawnVong> spawnVong;
  engine::ClipRef pass, wrong;
  engine::Vec2 originPos;

 protected:
  void Start() override;

 private:
  // The end of an attempt, won or lost: no more rings, the ball held, every ring frozen.
  void StopAttempt();
  engine::Task IE_ShowLose();
  engine::Task IE_Win();
};

}  // namespace game
