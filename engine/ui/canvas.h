#pragma once
// The root of a UI tree. A root canvas scales its own object by 1 / units::kCanvasPerWorld when
// it joins the world, so that everything beneath it is laid out in canvas units while world
// positions stay in world units; its rectangle is 1080 x 1920 centred on its object.
//
// A canvas inside another one is part of its parent's drawing unless it overrides sorting: then
// its subtree is drawn, and hit first, above every canvas that does not, in sortingOrder
// ("draw above the others"). Root canvases are drawn by sortingOrder, then hierarchy order.
// A disabled Canvas draws nothing and takes no pointer.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Canvas final : public Component {
 public:
  // Data files: overrideSorting, sortingOrder.
  static void Describe(ComponentFields<Canvas>& f);
  std::string_view TypeName() const override { return "Canvas"; }

  bool overrideSorting = false;
  int sortingOrder = 0;

  // Screen pixels per canvas unit (the world's Screen; 1 without one).
  float scaleFactor() const;
  // The canvas rectangle in its object's local space: 1080 x 1920 about the origin.
  CanvasRect rect() const;
  // No Canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas();

 protected:
  void OnCreate() override;
};

}  // namespace engine
