#pragma once
// Keyframes and how a value travels between them. A key's curve shapes the segment that starts
// at that key: straight (linear), held until the next key (stepped), or along an easing curve.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

struct Curve {
  enum class Kind : std::uint8_t { Linear, Stepped, Eased };
  Kind kind = Kind::Linear;
  Ease ease = Ease::Linear;

  // Progress in value for progress u (0..1) through a segment.
  float Apply(float u) const {
    switch (kind) {
      case Kind::Linear: return u;
      case Kind::Stepped: return 0.0f;
      case Kind::Eased: return Evaluate(ease, u);
    }
    return u;
  }
};

inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return Lerp(a, b, t); }
inline Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

template <class V>
struct Key {
  float time = 0.0f;
  V value{};
  Curve curve;
};

// Keys in increasing time. Before the first key the value is the first key's, after the last
// the last key's. Never empty once loaded.
template <class V>
struct Timeline {
  std::vector<Key<V>> keys;

  bool empty() const { return keys.empty(); }
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  V Sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the segment runs from the one before it.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<V>& k) { return t < k.time; });
    const Key<V>& a = *(next - 1);
    const Key<V>& b = *next;
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    return Mix(a.value, b.value, a.curve.Apply(u));
  }
  // For values that cannot be blended (attachments): the value of the last key at or before
  // `time`.
  const V& Held(float time) const {
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<V>& k) { return t < k.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
  }
};

}  // namespace engine
