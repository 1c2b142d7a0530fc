/*
 * Owns a world's tweens and advances them from a hook in its Tweens stage. The factory methods
 * choose a track and pass it to Add, which appends the tween to the shared list and returns a weak
 * ref. Killing only marks a tween as ended; Advance erases the marked ones after its walk, so
 * callbacks can add or kill tweens without shifting the indexes of a walk in progress. The free
 * functions at the end reach the system through the object's world.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/object.h"

namespace engine {

TweenSystem::TweenSystem(World& world) : world_(world) {
  // The hook captures this, so the system must stay at one address and remove the hook before it
  // dies.
  hook_ = world_.AddHook(Stage::Tweens, [this] { Advance(); });
}

TweenSystem::~TweenSystem() { world_.RemoveHook(hook_); }

TweenSystem& TweenSystem::Of(World& world) {
  if (auto* s = world.FindService<TweenSystem>()) return *s;
  return world.AddService<TweenSystem>(world);
}

TweenRef TweenSystem::Add(GameObject& target, std::unique_ptr<TweenTrack> track, float seconds) {
  // The current frame becomes the birth frame: a tween made in frame 10 is skipped while the count
  // is 10 or less and first advances in frame 11.
  auto t = std::make_shared<Tween>(target, std::move(track), seconds, world_.time().frameCount());
  // This is the owning reference. A caller may drop its TweenRef and the tween still runs to its
  // end.
  tweens_.push_back(t);
  return TweenRef(t);
}

TweenRef TweenSystem::MoveTo(GameObject& object, Vec2 to, float seconds) {
  return Add(object, std::make_unique<TransformTrack>(TransformPart::Position, to), seconds);
}

TweenRef TweenSystem::LocalMoveTo(GameObject& object, Vec2 to, float seconds) {
  return Add(object, std::make_unique<TransformTrack>(TransformPart::LocalPosition, to), seconds);
}

TweenRef TweenSystem::PathTo(GameObject& object, std::vector<Vec2> points, float seconds) {
  // Callers list only the places to go to; the track puts the start position in front when it
  // begins, so two points make two segments.
  return Add(object, std::make_unique<PathTrack>(std::move(points)), seconds);
}

TweenRef TweenSystem::ScaleTo(GameObject& object, Vec2 to, float seconds) {
  return Add(object, std::make_unique<TransformTrack>(TransformPart::LocalScale, to), seconds);
}

TweenRef TweenSystem::RotateTo(GameObject& object, float degrees, float seconds) {
  // The track reads only x for a rotation; y is filler.
  return Add(object, std::make_unique<TransformTrack>(TransformPart::LocalRotation, Vec2{degrees, 0.0f}), seconds);
}

// ValueTrack ignores the object it is handed, so target only decides how long the tween may live.
// With an empty getter the tween starts at `to`; with an empty setter nothing is written.
TweenRef TweenSystem::To(GameObject& target, std::function<float()> get, std::function<void(float)> set, float to,
                         float seconds) {
  return Add(target, std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), to), seconds);
}

TweenRef TweenSystem::To(GameObject& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                         float seconds) {
  return Add(target, std::make_unique<ValueTrack<Vec2>>(std::move(get), std::move(set), to), seconds);
}

TweenRef TweenSystem::To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color to,
                         float seconds) {
  return Add(target, std::make_unique<ValueTrack<Color>>(std::move(get), std::move(set), to), seconds);
}

void TweenSystem::PauseAll() {
  for (auto& t : tweens_) t->SetPausedByAll(true);
}

void TweenSystem::ResumeAll() {
  for (auto& t : tweens_) t->SetPausedByAll(false);
}

void TweenSystem::KillAll(bool complete) {
  // Callbacks may make tweens; those are not part of "all" that was asked for.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy, not a reference into the list: a completion callback that adds a tween may
    // reallocate the vector while Kill is still running.
    auto t = tweens_[i];
    t->Kill(complete);
  }
}

int TweenSystem::KillTweensOf(const GameObject& object, bool complete) {
  int killed = 0;
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto t = tweens_[i];
    // Active is tested when the walk gets here, so only tweens ended by this loop itself are
    // counted. If an object has three tweens and the first one's callback kills the other two, the
    // result is 1.
    if (t->Active() && t->IsTargeting(object)) {
      t->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

// The list's size would be too high, as killed tweens stay in it until the next Advance.
std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->Active(); }));
}

void TweenSystem::Advance() {
  // Tweens made during this stage (by completion callbacks) are past the end of this walk, and
  // would wait for the next frame anyway. The list only shrinks here, after the walk.
  const Time& time = world_.time();
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];  // the list may grow (and move) under us, the tween does not
    t.Advance(time);
  }
  // Erasing inside the loop would shift later tweens under the index and skip some. This keeps the
  // order of the rest and frees the ended tweens with their tracks, after which their refs find
  // nothing to lock.
  std::erase_if(tweens_, [](const auto& t) { return !t->Active(); });
}

namespace tween {
namespace {
// Creates the world's system on first use; an object without a world throws, since there is no
// stage to run the tween.
TweenSystem& SystemOf(const GameObject& object) {
  if (!object.world()) throw std::logic_error("tween of " + object.name() + ", which is not in a world");
  return TweenSystem::Of(*object.world());
}
}  // namespace

TweenRef MoveTo(GameObject& object, Vec2 to, float seconds) { return SystemOf(object).MoveTo(object, to, seconds); }
TweenRef LocalMoveTo(GameObject& object, Vec2 to, float seconds) {
  return SystemOf(object).LocalMoveTo(object, to, seconds);
}
TweenRef PathTo(GameObject& object, std::vector<Vec2> points, float seconds) {
  return SystemOf(object).PathTo(object, std::move(points), seconds);
}
TweenRef ScaleTo(GameObject& object, Vec2 to, float seconds) { return SystemOf(object).ScaleTo(object, to, seconds); }
// The member overload spreads the single factor over both axes: 1.1 becomes {1.1, 1.1}.
TweenRef ScaleTo(GameObject& object, float to, float seconds) { return SystemOf(object).ScaleTo(object, to, seconds); }
TweenRef RotateTo(GameObject& object, float degrees, float seconds) {
  return SystemOf(object).RotateTo(object, degrees, seconds);
}
TweenRef To(GameObject& target, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  return SystemOf(target).To(target, std::move(get), std::move(set), to, seconds);
}
TweenRef To(GameObject& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds) {
  return SystemOf(target).To(target, std::move(get), std::move(set), to, seconds);
}
TweenRef To(GameObject& target, std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds) {
  return SystemOf(target).To(target, std::move(get), std::move(set), to, seconds);
}
// Unlike the calls above, this neither throws without a world nor creates a system just to find it
// empty; both cases return 0.
int KillTweensOf(const GameObject& object, bool complete) {
  if (!object.world()) return 0;
  auto* s = object.world()->FindService<TweenSystem>();
  return s ? s->KillTweensOf(object, complete) : 0;
}
}  // namespace tween

}  // namespace engine
