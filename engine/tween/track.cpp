#include "engine/tween/track.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {
namespace {

Vec2 Snapped(Vec2 v, bool snap) { return snap ? Vec2{std::round(v.x), std::round(v.y)} : v; }

}  // namespace

void TransformTrack::Begin(GameObject& target) {
  switch (part_) {
    case TransformPart::Position: from_ = target.position(); break;
    case TransformPart::LocalPosition: from_ = target.localPosition(); break;
    case TransformPart::LocalScale: from_ = target.localScale(); break;
    case TransformPart::LocalRotation: from_ = {target.localRotation(), 0.0f}; break;
  }
}

void TransformTrack::Apply(GameObject& target, float t, bool snap) {
  const Vec2 v = Snapped(Lerp(from_, to_, t), snap);
  switch (part_) {
    // The world position goes through SetPosition every frame, so that colliders and drags read
    // where the object is now, not where it was when the frame began.
    case TransformPart::Position: target.SetPosition(v); break;
    case TransformPart::LocalPosition: target.SetLocalPosition(v); break;
    case TransformPart::LocalScale: target.SetLocalScale(v); break;
    case TransformPart::LocalRotation: target.SetLocalRotation(v.x); break;
  }
}

void PathTrack::Begin(GameObject& target) {
  points_.insert(points_.begin(), target.position());
  lengths_.assign(points_.size(), 0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i) lengths_[i] = lengths_[i - 1] + Distance(points_[i - 1], points_[i]);
}

Vec2 PathTrack::PointAt(float t) const {
  if (points_.size() < 2 || lengths_.back() <= 0.0f) return points_.empty() ? Vec2{} : points_.back();
  const float total = lengths_.back();
  const float at = t * total;
  // The segment that holds `at`; before the start and past the end, the first and last one.
  const auto it = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, at);
  std::size_t seg = static_cast<std::size_t>(it - lengths_.begin());
  // Skip segments of no length, which would divide by zero.
  while (seg > 1 && lengths_[seg] - lengths_[seg - 1] <= 0.0f) --seg;
  const float len = lengths_[seg] - lengths_[seg - 1];
  if (len <= 0.0f) return points_[seg];
  return Lerp(points_[seg - 1], points_[seg], (at - lengths_[seg - 1]) / len);
}

void PathTrack::Apply(GameObject& target, float t, bool snap) { target.SetPosition(Snapped(PointAt(t), snap)); }

}  // namespace engine
