#pragma once
// Tweens of UI values, on the world's tween system; each dies with the element's object.
//
//   tween::AnchorPosTo(*panel->GetComponent<RectTransform>(), {0.0f, -200.0f}, 0.4f).SetEase(Ease::OutBack);
//   tween::FadeTo(*popup->GetComponent<CanvasGroup>(), 0.0f, 0.25f).SetUnscaled();
#include "engine/core/math.h"
#include "engine/tween/tween_ref.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace tween {

// The anchored position (written through the object's localPosition, as everything is).
TweenRef AnchorPosTo(RectTransform& rect, Vec2 to, float seconds);
TweenRef SizeDeltaTo(RectTransform& rect, Vec2 to, float seconds);
TweenRef ColorTo(Graphic& graphic, Color to, float seconds);
// The alpha of a graphic's colour, or of a canvas group.
TweenRef FadeTo(Graphic& graphic, float alpha, float seconds);
TweenRef FadeTo(CanvasGroup& group, float alpha, float seconds);
TweenRef FillTo(Image& image, float amount, float seconds);

}  // namespace tween
}  // namespace engine
