#pragma once
// The event system turns Input's pointer events into UI pointer events (pointer_events.h). At
// Stage::Input, for each event in turn, it raycasts the topmost active graphic that is a
// raycast target under the pointer, in draw order (later siblings, children over parents,
// override-sorting canvases over the rest), skipping what a CanvasGroup keeps from the pointer
// and what a scroll view clips away, and delivers the event.
//
// Which object gets which event is decided when the pointer goes down (from the element hit
// then): downs, ups and clicks go to the nearest object with that handler; the drags go to the
// nearest object with any drag handler. A click also needs the pointer to come up over the
// element that would take a click there.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;
struct InputEvent;

class EventSystem final : public WorldService {
 public:
  // Needs the world's Input (AddUiServices adds both, in order).
  explicit EventSystem(World& world);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Screen pixels the pointer must move from its press before a drag begins.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float px) { dragThreshold_ = px; }

  // The graphic's object a pointer at this screen point would hit; null over nothing.
  GameObject* Raycast(Vec2 px) const;
  // Every graphic under the point, topmost first, including those that take no pointer
  // (raycastTarget off, blocked by a canvas group) so tools can see what is there.
  std::vector<Graphic*> GraphicsUnder(Vec2 px) const;

  // The press in progress, if any.
  bool pointerHeld() const { return held_; }
  bool dragging() const { return held_ && dragging_; }
  GameObject* pressedObject() const { return pressHit_.Get(); }
  GameObject* dragObject() const { return dragTarget_.Get(); }
  // What the pointer is over now, where its last event left it.
  GameObject* hoveredObject() const;

  // Delivers one input event now (Input calls this through its listener).
  void Deliver(const InputEvent& e);

 private:
  void Down(Vec2 px);
  void Move(Vec2 px);
  void Up(Vec2 px);
  PointerEvent MakeEvent(Vec2 px, Vec2 delta, GameObject* hovered) const;

  World& world_;
  int listener_ = 0;
  float dragThreshold_ = 5.0f;

  bool held_ = false;
  bool dragging_ = false;
  Vec2 last_;
  Vec2 pressPosition_;
  Handle<GameObject> pressHit_;  // the element hit at the press
  Handle<GameObject> downTarget_;
  Handle<GameObject> upTarget_;
  Handle<GameObject> clickTarget_;
  Handle<GameObject> dragTarget_;
};

}  // namespace engine
