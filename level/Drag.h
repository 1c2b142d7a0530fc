#pragma once
// Base of every draggable tool: follows the finger inside the level canvas, kept 200 canvas
// units from its top and bottom edges, and glides back to where it started (0.2 s) when
// released; the sound player's loop stops once it is back.
//
// Step tools override the pointer handlers and call the base ones; they register their own
// fields and then the base ones with DescribeDrag.
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace game {

class Drag : public engine::Component,
             public engine::BeginDragHandler,
             public engine::DragHandler,
             public engine::PointerDownHandler,
             public engine::PointerUpHandler {
 public:
  static void Describe(engine::ComponentFields<Drag>& f) { DescribeDrag(f); }
  template <class C>
  static void DescribeDrag(engine::ComponentFields<C>& f);
  std::string_view TypeName() const override { return "Drag"; }

  // Nothing: a drag begins without effect.
  void OnBeginDrag(engine::PointerEvent& eventData) override;
  // Moves the anchored position by the pointer's movement over the canvas scale factor, y clamped.
  void OnDrag(engine::PointerEvent& eventData) override;
  // Hides the hand hint.
  void OnPointerDown(engine::PointerEvent& eventData) override;
  // Glides back to originPos.
  void OnPointerUp(engine::PointerEvent& eventData) override;

  engine::Handle<engine::RectTransform> rectTransform;
  engine::Vec2 originPos;                   // world position at start
  engine::Handle<engine::GameObject> hand;  // may be empty

  // Canvas units kept free at the top and bottom edges while dragging.
  static constexpr float kEdgeMargin = 200.0f;
  static constexpr float kReturnSeconds = 0.2f;

 protected:
  // Takes the own rectangle, stores originPos, hides the hand in a level passed before.
  // Overrides call this first.
  void Start() override;

 private:
  void MoveToOriginPos();
};

template <class C>
void Drag::DescribeDrag(engine::ComponentFields<C>& f) {
  f.template Add<engine::Handle<engine::RectTransform>>("rectTransform", &C::rectTransform)
      .template Add<engine::Vec2>("originPos", &C::originPos)
      .template Add<engine::Handle<engine::GameObject>>("hand", &C::hand);
}

}  // namespace game
