#pragma once
// The world's tweens. Every tween advances once a frame in the tween stage, after the sequences
// and before the late updates (see world.h), in the order the tweens were made. A tween made
// during a frame first moves on the next one, as a sequence's wait does, and reads its start
// value on the frame it starts running (after its delay).
//
// A tween ends with its target: once the target object is destroyed (or Destroy was called on
// it) the tween is killed and its completion callback does not run.
//
//   auto& tweens = world.Service<TweenSystem>();
//   tweens.MoveTo(*coin, {0.0f, 0.8f}, 0.4f).SetEase(Ease::InBack);
//   tween::ScaleTo(*button, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_ref.h"

namespace engine {

class GameObject;

class TweenSystem final : public WorldService {
 public:
  // Hooks itself into the world's tween stage.
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The world's tween system, added to the world the first time it is asked for.
  static TweenSystem& Of(World& world);

  // The object's world position, straight to `to`.
  TweenRef MoveTo(GameObject& object, Vec2 to, float seconds);
  // The object's position relative to its parent.
  TweenRef LocalMoveTo(GameObject& object, Vec2 to, float seconds);
  // The world position from where the object is through every point in turn, along straight
  // segments, progress measured by length (a linear ease is a constant speed).
  TweenRef PathTo(GameObject& object, std::vector<Vec2> points, float seconds);
  TweenRef ScaleTo(GameObject& object, Vec2 to, float seconds);
  TweenRef ScaleTo(GameObject& object, float to, float seconds) { return ScaleTo(object, Vec2{to, to}, seconds); }
  // Local rotation, degrees counter-clockwise; no wrapping, so 0 to 720 turns twice.
  TweenRef RotateTo(GameObject& object, float degrees, float seconds);
  // Any value behind a getter and a setter, bound to `target`: the tween dies with it.
  TweenRef To(GameObject& target, std::function<float()> get, std::function<void(float)> set, float to, float seconds);
  TweenRef To(GameObject& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds);
  TweenRef To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds);

  // Pauses every tween there is now; tweens made afterwards play (the settings popup animates
  // while the game's tweens wait). ResumeAll lifts that pause; a tween paused by hand stays so.
  void PauseAll();
  void ResumeAll();
  // complete: as TweenRef::Kill(true) for each, in the order they were made.
  void KillAll(bool complete = false);
  // The tweens whose target is this very object (not its children); returns how many.
  int KillTweensOf(const GameObject& object, bool complete = false);
  // Tweens that have not ended.
  std::size_t ActiveCount() const;

 private:
  TweenRef Add(GameObject& target, std::unique_ptr<TweenTrack> track, float seconds);
  // The tween stage.
  void Advance();

  World& world_;
  int hook_ = 0;
  std::vector<std::shared_ptr<Tween>> tweens_;  // in the order they were made; ended ones go in Advance
};

// The same, through the object's own world (which must be live).
namespace tween {
TweenRef MoveTo(GameObject& object, Vec2 to, float seconds);
TweenRef LocalMoveTo(GameObject& object, Vec2 to, float seconds);
TweenRef PathTo(GameObject& object, std::vector<Vec2> points, float seconds);
TweenRef ScaleTo(GameObject& object, Vec2 to, float seconds);
TweenRef ScaleTo(GameObject& object, float to, float seconds);
TweenRef RotateTo(GameObject& object, float degrees, float seconds);
TweenRef To(GameObject& target, std::function<float()> get, std::function<void(float)> set, float to, float seconds);
TweenRef To(GameObject& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds);
TweenRef To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds);
int KillTweensOf(const GameObject& object, bool complete = false);
}  // namespace tween

}  // namespace engine
