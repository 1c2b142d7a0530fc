/*
 * Scrolls by writing the content object's localPosition, comparing content and viewport bounds in
 * the space of the content's parent. OnDrag converts the pointer's screen delta to that space and
 * hands it to MoveContent, which moves, clamps through ClampOffset and adds the real movement to
 * frameMove_. During a drag LateUpdate turns frameMove_ into velocity_; afterwards it feeds
 * velocity_ back into MoveContent to glide. When neither applies, it pulls the content back inside
 * its limits.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_space.h"

namespace engine {
namespace {

struct Bounds {
  Vec2 lo, hi;
};

Bounds BoundsOf(const std::array<Vec2, 4>& points) {
  Bounds b{points[0], points[0]};
  for (const Vec2& p : points) {
    b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
    b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
  }
  return b;
}

// A rect's bounds in the local space of `space` (null: world space).
Bounds BoundsIn(const RectTransform& rt, const GameObject* space) {
  auto corners = rt.GetWorldCorners();
  if (space)
    for (Vec2& c : corners) c = space->InverseTransformPoint(c);
  return BoundsOf(corners);
}

}  // namespace

void ScrollRect::Describe(ComponentFields<ScrollRect>& f) {
  f.Add("content", &ScrollRect::content)
      .Add("viewport", &ScrollRect::viewport)
      .Add("vertical", &ScrollRect::vertical)
      .Add("horizontal", &ScrollRect::horizontal)
      .Add("inertia", &ScrollRect::inertia)
      .Add("decelerationRate", &ScrollRect::decelerationRate);
}

RectTransform* ScrollRect::viewportRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

std::optional<CanvasRect> ScrollRect::clipRect() const {
  const RectTransform* v = viewportRect();
  if (!v) return std::nullopt;
  return v->canvasRect();
}

Vec2 ScrollRect::ClampOffset() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v) return {};
  const GameObject* space = c->gameObject().parent();
  const Bounds cb = BoundsIn(*c, space);
  const Bounds vb = BoundsIn(*v, space);
  Vec2 offset;
  // Content smaller than the viewport sits at its top (or left) end.
  if (cb.hi.y - cb.lo.y <= vb.hi.y - vb.lo.y) {
    offset.y = vb.hi.y - cb.hi.y;
  } else if (cb.hi.y < vb.hi.y) {
    // Taller content has to cover the viewport. With the viewport at 0..100, content at -150..90
    // leaves 10 empty at the top and goes up by 10; content at 20..260 goes down by 20.
    offset.y = vb.hi.y - cb.hi.y;
  } else if (cb.lo.y > vb.lo.y) {
    offset.y = vb.lo.y - cb.lo.y;
  }
  if (cb.hi.x - cb.lo.x <= vb.hi.x - vb.lo.x) {
    offset.x = vb.lo.x - cb.lo.x;
  } else if (cb.lo.x > vb.lo.x) {
    offset.x = vb.lo.x - cb.lo.x;
  } else if (cb.hi.x < vb.hi.x) {
    offset.x = vb.hi.x - cb.hi.x;
  }
  // A direction that does not scroll is not corrected either, so the content keeps the position it
  // was given there.
  return {horizontal ? offset.x : 0.0f, vertical ? offset.y : 0.0f};
}

Vec2 ScrollRect::MoveContent(Vec2 localDelta) {
  RectTransform* c = content.Get();
  if (!c) return localDelta;
  const Vec2 want{horizontal ? localDelta.x : 0.0f, vertical ? localDelta.y : 0.0f};
  GameObject& o = c->gameObject();
  const Vec2 before = o.localPosition();
  o.SetLocalPosition(before + want);
  // The move is made first because ClampOffset reads the live transforms. Asked to go up 50 with
  // room for 30, the content gets a clamp of -20, ends 30 higher, and 20 is returned as refused.
  const Vec2 clamp = ClampOffset();
  o.SetLocalPosition(o.localPosition() + clamp);
  // Summed, as several drag events may arrive before LateUpdate; only real movement counts, so
  // pushing against an end builds up no speed.
  frameMove_ += o.localPosition() - before;
  return -clamp;  // exactly zero while the content stays inside its limits
}

float ScrollRect::verticalNormalizedPosition() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v) return 1.0f;
  const GameObject* space = c->gameObject().parent();
  const Bounds cb = BoundsIn(*c, space);
  const Bounds vb = BoundsIn(*v, space);
  const float travel = (cb.hi.y - cb.lo.y) - (vb.hi.y - vb.lo.y);
  // Keeps the division below away from zero; content that fits counts as being at the top.
  if (travel <= 0.0f) return 1.0f;
  return std::clamp((vb.lo.y - cb.lo.y) / travel, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v) return;
  GameObject* space = c->gameObject().parent();
  const Bounds cb = BoundsIn(*c, space);
  const Bounds vb = BoundsIn(*v, space);
  const float travel = (cb.hi.y - cb.lo.y) - (vb.hi.y - vb.lo.y);
  if (travel <= 0.0f) return;
  // The inverse of verticalNormalizedPosition(): with the viewport at 0..100 and content 300 high,
  // travel is 200, so 0.25 puts the lower edge at -50 and 1 puts it at -200, where the tops meet.
  const float wantLo = vb.lo.y - std::clamp(value, 0.0f, 1.0f) * travel;
  GameObject& o = c->gameObject();
  o.SetLocalPosition(o.localPosition() + Vec2{0.0f, wantLo - cb.lo.y});
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEvent& /*e*/) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(PointerEvent& e) {
  const RectTransform* c = content.Get();
  const GameObject* space = c ? c->gameObject().parent() : nullptr;
  if (!space) return;  // content is a child of the scroll view (or of its viewport)
  MoveContent(ScreenDeltaToLocal(*space, e.delta));
}

void ScrollRect::OnEndDrag(PointerEvent& /*e*/) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  frameMove_ = {};
}

void ScrollRect::LateUpdate() {
  const float dt = static_cast<float>(world().time().unscaledDeltaTime());
  RectTransform* c = content.Get();
  // Besides guarding the division by dt, this leaves frameMove_ untouched, so movement made in a
  // frame without time counts in the next.
  if (!c || dt <= 0.0f) return;
  if (dragging_) {
    // The speed of the finger, smoothed over a few frames, is what the content glides with.
    const Vec2 now = frameMove_ / dt;
    // A frame of 0.016 s takes over 16% of the new speed; from 0.1 s on, all of it.
    velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10.0f));
  } else if (inertia && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
    const Vec2 refused = MoveContent(velocity_ * dt);
    if (refused.x != 0.0f) velocity_.x = 0.0f;  // ran into an end
    if (refused.y != 0.0f) velocity_.y = 0.0f;
    // The power makes the slowdown independent of the frame rate: two steps of half a second
    // multiply to the same factor as one of a second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    // The decay alone would only approach zero, so a glide below one unit per second is ended
    // here.
    if (velocity_.Length() < 1.0f) velocity_ = {};
  } else {
    // Content that changed size or was moved by code is put back inside its limits.
    GameObject& o = c->gameObject();
    o.SetLocalPosition(o.localPosition() + ClampOffset());
  }
  if (!inertia) velocity_ = {};
  // Cleared after a glide too, since MoveContent adds to it there; otherwise the next drag would
  // take gliding for finger movement.
  frameMove_ = {};
}

}  // namespace engine
