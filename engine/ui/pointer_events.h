#pragma once
// Pointer events and the small interfaces components implement to get them. The event system
// sends each event to the nearest object, from the one under the pointer up through its
// ancestors, that has an active, enabled component with a handler for it; every such component
// of that object gets it.
//
//   down        the pointer went down on the element
//   up          the pointer went up; always to the element that got the down, wherever it is
//   click       down and up on the same element with no drag in between
//   begin drag  the first move farther than the drag threshold from where the pointer went down
//   drag        every move after that, including the one that began it
//   end drag    the pointer went up after a drag
// The element that began a drag keeps the drags and the end drag until the pointer is up, even
// when the pointer has left it.
#include "engine/core/math.h"

namespace engine {

class GameObject;

struct PointerEvent {
  Vec2 position;          // screen pixels, y up
  Vec2 delta;             // screen pixels moved since the previous pointer event
  Vec2 pressPosition;     // where the pointer went down
  int button = 0;         // the finger or the left mouse button
  bool dragging = false;  // a drag has begun in this press
  // Valid during the call only.
  GameObject* pointerPress = nullptr;  // what was under the pointer when it went down
  GameObject* pointerDrag = nullptr;   // what takes this press's drags (null if nobody)
  GameObject* hovered = nullptr;       // what is under the pointer now (null over nothing)
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& e) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& e) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& e) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& e) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEvent& e) = 0;
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& e) = 0;
};

}  // namespace engine
