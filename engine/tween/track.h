#pragma once
// What a tween animates: reads a start value when the tween starts running and writes the value
// for a given eased progress every frame after that.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Called once, on the first frame the tween runs (after its delay), on its live target.
  virtual void Begin(GameObject& target) = 0;
  // Writes the value at eased progress t: 0 is the start value, 1 the end value, and the Back
  // curves reach a little past either. Snap rounds what is written to whole units.
  virtual void Apply(GameObject& target, float t, bool snap) = 0;
};

// The part of the transform a TransformTrack drives (a rotation is its x, in degrees).
enum class TransformPart { Position, LocalPosition, LocalScale, LocalRotation };

// One part of the target's own transform, straight from where it is to `to`.
class TransformTrack final : public TweenTrack {
 public:
  TransformTrack(TransformPart part, Vec2 to) : part_(part), to_(to) {}
  void Begin(GameObject& target) override;
  void Apply(GameObject& target, float t, bool snap) override;

 private:
  TransformPart part_;
  Vec2 from_;
  Vec2 to_;
};

// The target's world position along straight segments from where it is through every point,
// at a progress measured by length, so that a linear ease is a constant speed.
class PathTrack final : public TweenTrack {
 public:
  explicit PathTrack(std::vector<Vec2> points) : points_(std::move(points)) {}
  void Begin(GameObject& target) override;
  void Apply(GameObject& target, float t, bool snap) override;
  // The point at progress t along the path (beyond 0..1: on the line of the end segment).
  Vec2 PointAt(float t) const;

 private:
  std::vector<Vec2> points_;    // after Begin: the start position first
  std::vector<float> lengths_;  // distance from the start to each point
};

// Any float, Vec2 or Color behind a getter and a setter (anchored positions, fades ...).
// Snapping rounds floats and vectors; a colour is never snapped.
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}
  void Begin(GameObject& /*target*/) override { from_ = get_ ? get_() : to_; }
  void Apply(GameObject& /*target*/, float t, bool snap) override {
    if (set_) set_(Snapped(Mix(from_, to_, t), snap));
  }

 private:
  static float Mix(float a, float b, float t) { return a + (b - a) * t; }
  static Vec2 Mix(Vec2 a, Vec2 b, float t) { return Lerp(a, b, t); }
  static Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
  }
  static float Snapped(float v, bool snap) { return snap ? std::round(v) : v; }
  static Vec2 Snapped(Vec2 v, bool snap) { return snap ? Vec2{std::round(v.x), std::round(v.y)} : v; }
  static Color Snapped(Color c, bool /*snap*/) { return c; }

  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{};
  T to_;
};

}  // namespace engine
