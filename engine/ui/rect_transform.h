#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle by anchors and a pivot.
//
// The object's localPosition is the one truth about where the element is (tweens, drags and
// physics write it); anchoredPosition is derived from it: localPosition - anchorReference(),
// where the anchor reference is the point between the anchors, weighted by the pivot, in the
// parent's rectangle. Local positions are relative to the parent's pivot, so a rect's own local
// space has the pivot at its origin. A root Canvas is the parent rectangle of its children.
// Adding a RectTransform leaves its object where it is: set the anchored position to place it.
//
//   anchors  (0,0)-(1,1) stretch over the parent; equal anchors pin to one point of it.
//   pivot    (0,0) bottom-left of the element .. (1,1) top-right; the point it is placed by.
//   sizeDelta the size beyond the anchors' span (the plain size when the anchors are equal).
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/draw_list.h"

namespace engine {

class RectTransform final : public Component {
 public:
  // Data files: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition. The anchored position
  // of a file is applied when the object joins the world (OnCreate, parents first), once the
  // whole tree and its rectangles exist; on an object already in the world, at once.
  static void Describe(ComponentFields<RectTransform>& f);
  std::string_view TypeName() const override { return "RectTransform"; }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  // These setters keep the anchored position of this element and of every element laid out
  // inside it, as a layout would: a resized parent carries its anchored children along.
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  // Sets sizeDelta so that the rect gets this size with the current anchors.
  void SetSize(Vec2 size);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);  // writes the object's localPosition
  // The pivot-weighted point between the anchors, in the parent's local space.
  Vec2 anchorReference() const;

  // The rectangle in its own local space (the pivot at the origin), and its size.
  CanvasRect rect() const;
  Vec2 size() const;
  // The parent's rectangle in the parent's local space: its RectTransform, a root Canvas's
  // 1080 x 1920, or an empty rect at the origin.
  CanvasRect parentRect() const;
  // The rect this element has inside a parent rect; the UI walk lays out top-down with it.
  CanvasRect RectWithin(const CanvasRect& parent) const;

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  // The axis-aligned bounds of the rectangle in canvas points (the draw list's space).
  CanvasRect canvasRect() const;

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  // A live element takes the value at once; one being built waits until it joins the world.
  void StageAnchoredPosition(Vec2 p);
  void ApplyStaged();
  // Runs a change of this rect's layout, keeping anchored positions beneath it.
  template <class Fn>
  void KeepingLayout(Fn&& change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  std::optional<Vec2> staged_;  // a file's anchored position until the tree is in the world
};

}  // namespace engine
