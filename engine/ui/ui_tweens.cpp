/*
 * Starts tweens on single values of UI components. Each public function supplies a getter and a
 * setter for one value and passes them to ValueTo, which binds them to a handle on the component
 * and starts the tween on the component's object. No state is kept here; the returned TweenRef is
 * the caller's means of configuring the tween.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {
namespace {
// Getter and setter of one value of a component, doing nothing once the component is gone.
template <class C, class T, class Get, class Set>
TweenRef ValueTo(C& component, Get get, Set set, T to, float seconds) {
  // The two closures outlive this call, so they keep a handle instead of the reference. If the
  // component goes while the tween still runs, the getter yields T{} and the setter writes
  // nothing.
  Handle<C> h(&component);
  return To(component.gameObject(), std::function<T()>([h, get]() -> T { return h ? get(*h) : T{}; }),
            std::function<void(T)>([h, set](T v) {
              if (h) set(*h, v);
            }),
            to, seconds);
}
}  // namespace

TweenRef AnchorPosTo(RectTransform& rect, Vec2 to, float seconds) {
  return ValueTo(
      rect, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, to, seconds);
}

TweenRef SizeDeltaTo(RectTransform& rect, Vec2 to, float seconds) {
  return ValueTo(
      rect, [](RectTransform& r) { return r.sizeDelta(); }, [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); }, to,
      seconds);
}

TweenRef ColorTo(Graphic& graphic, Color to, float seconds) {
  return ValueTo(
      graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color v) { g.color = v; }, to, seconds);
}

// Writes the alpha channel alone, so red, green and blue keep whatever value they have. ColorTo
// writes all four channels, so running both on one graphic makes them compete for alpha.
TweenRef FadeTo(Graphic& graphic, float alpha, float seconds) {
  return ValueTo(
      graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float v) { g.color.a = v; }, alpha, seconds);
}

TweenRef FadeTo(CanvasGroup& group, float alpha, float seconds) {
  return ValueTo(
      group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float v) { g.alpha = v; }, alpha, seconds);
}

TweenRef FillTo(Image& image, float amount, float seconds) {
  return ValueTo(
      image, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; }, amount, seconds);
}

}  // namespace engine::tween
