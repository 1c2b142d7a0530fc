/*
 * Works out a UI element's rectangle from its parent's rectangle, anchors, pivot and sizeDelta,
 * and converts between anchored and local positions. No rectangle is stored: rect() asks
 * parentRect(), which asks the parent's rect(), so a query climbs until a canvas or an object with
 * neither component ends it. A layout change would leave the stored localPosition out of step, so
 * the setters run through KeepingLayout, which reads anchored positions before the change and
 * writes them back after it.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_space.h"

namespace engine {

void RectTransform::Describe(ComponentFields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin_)
      .Add("anchorMax", &RectTransform::anchorMax_)
      .Add("pivot", &RectTransform::pivot_)
      .Add("sizeDelta", &RectTransform::sizeDelta_)
      .AddSetter("anchoredPosition", &RectTransform::StageAnchoredPosition, Vec2{});
}

void RectTransform::OnCreate() { ApplyStaged(); }
void RectTransform::Start() { ApplyStaged(); }

void RectTransform::StageAnchoredPosition(Vec2 p) {
  if (gameObject().world()) {
    SetAnchoredPosition(p);
  } else {
    staged_ = p;
  }
}

void RectTransform::ApplyStaged() {
  if (!staged_) return;
  const Vec2 p = *staged_;
  // Emptied before use, so when OnCreate and Start both run, the second finds nothing and does not
  // undo a move made in between.
  staged_.reset();
  SetAnchoredPosition(p);
}

CanvasRect RectTransform::parentRect() const {
  const GameObject* parent = gameObject().parent();
  if (!parent) return {};
  if (const auto* rt = parent->GetComponent<RectTransform>()) return rt->rect();
  if (const auto* canvas = parent->GetComponent<Canvas>()) return canvas->rect();
  return {};
}

Vec2 RectTransform::size() const {
  const CanvasRect r = rect();
  return {r.w, r.h};
}

CanvasRect RectTransform::rect() const {
  // On a root canvas the Canvas decides the rect; the anchors and sizeDelta of a RectTransform
  // beside it have no say.
  if (const auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->rect();
  return RectWithin(parentRect());
}

CanvasRect RectTransform::RectWithin(const CanvasRect& parent) const {
  // In a 1080 x 1920 parent, anchors (0,0)-(1,0.5) with sizeDelta (-80,100) give a size of 1000 x
  // 1060; a pivot of (0.5,0.5) then puts the rect's corner at (-500,-530).
  const Vec2 s = (anchorMax_ - anchorMin_).Scaled({parent.w, parent.h}) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
  const CanvasRect p = parentRect();
  // With a 1080 x 1920 parent whose pivot is its centre, p starts at (-540,-960); both anchors at
  // (0.5,1) give (0,960), the middle of the top edge.
  const Vec2 at = anchorMin_ + (anchorMax_ - anchorMin_).Scaled(pivot_);
  return Vec2{p.x, p.y} + at.Scaled({p.w, p.h});
}

Vec2 RectTransform::anchoredPosition() const { return gameObject().localPosition() - anchorReference(); }

void RectTransform::SetAnchoredPosition(Vec2 p) { gameObject().SetLocalPosition(anchorReference() + p); }

template <class Fn>
void RectTransform::KeepingLayout(Fn&& change) {
  // Anchored positions depend only on the parent's rect, so keeping them for this element and
  // everything laid out beneath it is all a layout pass would do.
  std::vector<std::pair<RectTransform*, Vec2>> kept;
  std::vector<GameObject*> stack{&gameObject()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (auto* rt = o->GetComponent<RectTransform>()) kept.emplace_back(rt, rt->anchoredPosition());
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
  // The change must not destroy any recorded element, since kept holds raw pointers. The order of
  // the writes afterwards is free: an anchor reference depends on the parent's rect, not on its
  // position.
  change();
  for (auto& [rt, p] : kept) rt->SetAnchoredPosition(p);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  KeepingLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
  KeepingLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  KeepingLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vec2 v) {
  KeepingLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vec2 v) {
  KeepingLayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetSize(Vec2 s) {
  const CanvasRect p = parentRect();
  // Solves RectWithin for sizeDelta: a width of 1000 stretched over a 1080 parent needs -80.
  SetSizeDelta(s - (anchorMax_ - anchorMin_).Scaled({p.w, p.h}));
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const CanvasRect r = rect();
  const GameObject& o = gameObject();
  return {o.TransformPoint({r.x, r.y}), o.TransformPoint({r.x, r.y + r.h}), o.TransformPoint({r.x + r.w, r.y + r.h}),
          o.TransformPoint({r.x + r.w, r.y})};
}

CanvasRect RectTransform::canvasRect() const {
  const Affine2 map = WorldToCanvasMap(gameObject().world());
  const auto corners = GetWorldCorners();
  Vec2 lo = map.Apply(corners[0]);
  Vec2 hi = lo;
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  for (const Vec2& c : corners) {
    const Vec2 p = map.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
