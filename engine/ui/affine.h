#pragma once
// A 2D affine map: the product of the transforms from an object up to the canvas, composed once
// per frame while the UI tree is walked instead of once per point.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Affine2 {
  // x' = a x + c y + tx,  y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Directions and distances: the map without its translation.
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // This map after `o`.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  // A flat map (a zero scale somewhere) has no inverse: everything maps back to the origin.
  Affine2 Inverse() const {
    const float det = Determinant();
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Degrees counter-clockwise of the mapped y axis from straight up. Read from the y axis so
  // that a mirror shows as a negative x scale, not as half a turn.
  float Rotation() const { return std::atan2(-c, d) * 180.0f / 3.14159265358979f; }
  // Lengths of the mapped axes; x is negative when the map mirrors.
  Vec2 Scale() const {
    const float sx = std::sqrt(a * a + b * b);
    return {Determinant() < 0.0f ? -sx : sx, std::sqrt(c * c + d * d)};
  }

  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // The map of a GameObject's local transform: scale, then rotate, then move (as TransformPoint).
  static Affine2 Local(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0.0f) return {scale.x, 0, 0, scale.y, position.x, position.y};  // most UI: no trig
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }
};

}  // namespace engine
