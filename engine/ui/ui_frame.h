#pragma once
// One walk of the UI: every active, enabled graphic under an active canvas, in draw order (back
// to front), with what its ancestors add. Drawing goes through it forwards, hit testing
// backwards, so the two can never disagree about what is on top.
#include <optional>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class World;

struct UiElement {
  Graphic* graphic = nullptr;
  DrawContext context;
  bool receivesPointer = false;  // raycastTarget, and no canvas group above blocks it
};

// Walks every scene of the world (persistent roots last) and returns its graphics, back to
// front: root canvases by sortingOrder, then hierarchy order; then the override-sorting
// canvases by sortingOrder, then the order they were found in; within a canvas, parents before
// children and earlier siblings before later ones.
std::vector<UiElement> CollectUi(const World& world);

// The front-most element that receives the pointer at a canvas point: inside its hit area and
// inside its clip. Null if none.
const UiElement* HitTest(const std::vector<UiElement>& elements, Vec2 canvasPoint);

}  // namespace engine
