/*
 * Flattens the object trees into a back-to-front list of graphics and finds the one under a point
 * by reading that list backwards. CollectUi sends a Walker down from each root; Visit receives
 * Inherited by value, adds what the object contributes and passes the result to its children, so
 * siblings do not affect each other. Graphics gather in layers, which CollectUi sorts and joins at
 * the end.
 */
#include "engine/ui/ui_frame.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_space.h"

namespace engine {
namespace {

// What an object hands down to its subtree.
struct Inherited {
  Affine2 toCanvas;
  CanvasRect parentRect;  // what a RectTransform here is laid out in
  float alpha = 1.0f;
  Color tint{1, 1, 1, 1};
  std::optional<CanvasRect> clip;
  bool blocks = true;
  bool interactable = true;
  bool inCanvas = false;
};

// The graphics of a canvas that sorts for itself, in walking order. A nested canvas without
// overrideSorting opens no layer and adds to the one around it.
struct Layer {
  int group = 0;  // 0: root canvases, 1: override-sorting canvases
  int order = 0;
  std::vector<UiElement> elements;
};

CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rects that do not meet get a size of zero, not a negative one, and further intersections keep
  // it at zero.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Walker {
 public:
  explicit Walker(bool dragging) : dragging_(dragging) {}
  std::vector<Layer> layers;

  void Visit(GameObject& o, Inherited in, std::size_t layer) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    // The local transform goes on the right, so a point passes through it first and through the
    // ancestors' transforms afterwards.
    in.toCanvas = in.toCanvas * Affine2::Local(o.localPosition(), o.localRotation(), o.localScale());

    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    // Entries from this index on belong to this object. They are removed before its children are
    // visited, so one buffer serves the whole recursion.
    const std::size_t firstGraphic = graphics_.size();
    for (const auto& c : o.components()) {
      Component* raw = c.get();
      // The UI's own types are final, so their exact type names them without a dynamic_cast;
      // only graphics of other modules (skeleton views ...) need one.
      const std::type_info& type = typeid(*raw);
      if (type == typeid(RectTransform)) {
        if (!rt) rt = static_cast<RectTransform*>(raw);
      } else if (type == typeid(Image) || type == typeid(Text)) {
        graphics_.push_back(static_cast<Graphic*>(raw));
      } else if (type == typeid(Button)) {
        if (!button && raw->enabled()) button = static_cast<Button*>(raw);
      } else if (type == typeid(Canvas)) {
        // Taken even when disabled, unlike a group, button or scroll view, because a disabled
        // canvas has to end the walk of its subtree below.
        if (!canvas) canvas = static_cast<Canvas*>(raw);
      } else if (type == typeid(CanvasGroup)) {
        if (!group && raw->enabled()) group = static_cast<CanvasGroup*>(raw);
      } else if (type == typeid(ScrollRect)) {
        if (!scroll && raw->enabled()) scroll = static_cast<ScrollRect*>(raw);
      } else if (auto* g = dynamic_cast<Graphic*>(raw)) {
        graphics_.push_back(g);
      }
    }

    // The layout, top-down, as RectTransform::rect() would find it bottom-up.
    std::optional<CanvasRect> rect;
    if (canvas && !in.inCanvas) {
      rect = canvas->rect();
    } else if (rt) {
      rect = rt->RectWithin(in.parentRect);
    }
    // An object with neither component hands down an empty rect, not its own parent's, just as
    // RectTransform::parentRect() does.
    in.parentRect = rect ? *rect : canvas ? canvas->rect() : CanvasRect{};

    if (canvas) {
      if (!canvas->enabled()) return Drop(firstGraphic);
      if (!in.inCanvas || canvas->overrideSorting) {
        layers.push_back({in.inCanvas ? 1 : 0, canvas->sortingOrder, {}});
        // Kept as an index because visiting children can grow the vector and move its layers.
        layer = layers.size() - 1;
      }
      // Set only after the tests above, which ask whether another canvas encloses this one.
      in.inCanvas = true;
    }
    if (in.inCanvas) {
      if (group) {
        // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. The two flags below can only be
        // switched off on the way down, not on again.
        in.alpha *= group->alpha;
        in.blocks = in.blocks && group->blocksRaycasts;
        in.interactable = in.interactable && group->interactable;
      }
      if (button) {
        const Button::Look look = button->LookFor(in.interactable, dragging_);
        in.tint = Multiply(in.tint, look.tint);
        // Applied on the right, so the button scales about its local origin, the pivot. Its
        // children and the hit area follow, since both use this map.
        if (look.scale != 1.0f) in.toCanvas = in.toCanvas * Affine2::Scaling({look.scale, look.scale});
      }
      for (std::size_t i = firstGraphic; i < graphics_.size(); ++i) {
        Graphic* g = graphics_[i];
        if (!g->enabled()) continue;
        UiElement e;
        e.graphic = g;
        e.context = {in.toCanvas, in.alpha, in.tint, in.clip, rect};
        e.receivesPointer = g->raycastTarget && in.blocks;
        layers[layer].elements.push_back(std::move(e));
      }
      // Narrowed only after the object's own graphics were added, so a scroll view's background
      // keeps the outer clip. A scroll view inside another clips to the overlap of both.
      if (scroll)
        if (auto r = scroll->clipRect()) in.clip = in.clip ? Intersect(*in.clip, *r) : *r;
    }
    Drop(firstGraphic);
    for (std::size_t i = 0; i < o.childCount(); ++i) Visit(*o.child(i), in, layer);
  }

 private:
  void Drop(std::size_t from) { graphics_.resize(from); }

  bool dragging_;
  std::vector<Graphic*> graphics_;  // scratch, shared down the recursion
};

}  // namespace

std::vector<UiElement> CollectUi(const World& world) {
  const EventSystem* events = world.FindService<EventSystem>();
  Walker walker(events && events->dragging());
  walker.layers.push_back({});  // graphics outside every canvas land here and are dropped
  Inherited root;
  root.toCanvas = WorldToCanvasMap(&world);
  world.ForEachRoot([&](GameObject& o) { walker.Visit(o, root, 0); });

  std::vector<std::size_t> order;
  // Starts at 1 to leave out the layer for graphics without a canvas.
  for (std::size_t i = 1; i < walker.layers.size(); ++i) order.push_back(i);
  // Stable, so layers with equal keys keep the order they were found in. The group is compared
  // first: an override-sorting canvas of order -1 still comes after a root canvas of order 5.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Layer& la = walker.layers[a];
    const Layer& lb = walker.layers[b];
    return la.group != lb.group ? la.group < lb.group : la.order < lb.order;
  });
  std::size_t total = 0;
  for (std::size_t i : order) total += walker.layers[i].elements.size();
  std::vector<UiElement> out;
  out.reserve(total);
  for (std::size_t i : order)
    for (auto& e : walker.layers[i].elements) out.push_back(std::move(e));
  return out;
}

const UiElement* HitTest(const std::vector<UiElement>& elements, Vec2 canvasPoint) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->receivesPointer) continue;
    if (it->context.clip && !it->context.clip->Contains(canvasPoint)) continue;
    // An element folded flat (scale 0 on an axis) covers nothing, though its inverse map would
    // send every point to its origin.
    if (it->context.toCanvas.Determinant() == 0.0f) continue;
    // The point is taken back into the element's own space, where even a rotated rect has straight
    // sides. The result points into the caller's vector and is valid only while that vector is
    // left unchanged.
    if (it->graphic->HitTest(it->context.toCanvas.Inverse().Apply(canvasPoint), it->context)) return &*it;
  }
  return nullptr;
}

}  // namespace engine
