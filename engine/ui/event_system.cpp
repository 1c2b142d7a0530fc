/*
 * Keeps the state of one press at a time and routes it through the UI tree. Deliver hands each
 * pointer event to Down, Move or Up; Down picks the targets, Move and Up send to them, and Up
 * forgets them. Raycasts walk the UI afresh on each call, so they see changes made by earlier
 * handlers. The last pointer position is carried from event to event, and every delta is measured
 * from it.
 */
#include "engine/ui/event_system.h"

#include "engine/core/object.h"
#include "engine/device/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_space.h"

namespace engine {
namespace {

template <class H>
bool HasHandler(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

bool HasDragHandler(const GameObject& o) {
  return HasHandler<BeginDragHandler>(o) || HasHandler<DragHandler>(o) || HasHandler<EndDragHandler>(o);
}

template <class Pred>
GameObject* Nearest(GameObject* from, Pred has) {
  // Starts with the object itself; a null start, from a raycast over nothing, gives null.
  for (GameObject* o = from; o; o = o->parent())
    if (has(*o)) return o;
  return nullptr;
}

template <class H>
GameObject* NearestWith(GameObject* from) {
  return Nearest(from, [](const GameObject& o) { return HasHandler<H>(o); });
}

// Calls every handler of type H on the object. A handler may deactivate, destroy or add to
// what it is called on, so the list is taken first and each one re-checked before its call.
template <class H, class Call>
void Send(GameObject* target, Call call) {
  if (!target) return;
  std::vector<Handle<Component>> handlers;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  for (auto& h : handlers) {
    Component* c = h.Get();
    if (c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  listener_ = world_.Service<Input>().AddListener([this](const InputEvent& e) { Deliver(e); });
}

EventSystem::~EventSystem() {
  // The listener captures this, so it must be removed before the system goes; Input may already be
  // gone, hence the lookup.
  if (auto* input = world_.FindService<Input>()) input->RemoveListener(listener_);
}

GameObject* EventSystem::Raycast(Vec2 px) const {
  const auto elements = CollectUi(world_);
  const UiElement* hit = HitTest(elements, ScreenToCanvasPoint(&world_, px));
  return hit ? &hit->graphic->gameObject() : nullptr;
}

std::vector<Graphic*> EventSystem::GraphicsUnder(Vec2 px) const {
  const Vec2 p = ScreenToCanvasPoint(&world_, px);
  const auto elements = CollectUi(world_);
  std::vector<Graphic*> out;
  // Elements come back to front, so reading backwards puts the topmost first.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->context.clip && !it->context.clip->Contains(p)) continue;
    if (it->context.toCanvas.Determinant() == 0.0f) continue;  // folded flat: covers nothing
    if (it->graphic->HitTest(it->context.toCanvas.Inverse().Apply(p), it->context)) out.push_back(it->graphic);
  }
  return out;
}

GameObject* EventSystem::hoveredObject() const { return Raycast(last_); }

void EventSystem::Deliver(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: Down(e.position); break;
    case InputEvent::Kind::PointerMove: Move(e.position); break;
    case InputEvent::Kind::PointerUp: Up(e.position); break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: break;
  }
}

PointerEvent EventSystem::MakeEvent(Vec2 px, Vec2 delta, GameObject* hovered) const {
  PointerEvent e;
  e.position = px;
  e.delta = delta;
  e.pressPosition = pressPosition_;
  e.dragging = dragging_;
  e.pointerPress = pressHit_.Get();
  e.pointerDrag = dragTarget_.Get();
  e.hovered = hovered;
  return e;
}

void EventSystem::Down(Vec2 px) {
  // Up also moves last_ to px, so the delta below is then zero.
  if (held_) Up(px);  // a down without its up (the window lost it): finish that press first
  const Vec2 delta = px - last_;
  last_ = px;
  held_ = true;
  dragging_ = false;
  pressPosition_ = px;
  GameObject* hit = Raycast(px);
  pressHit_ = hit;
  // Targets are held as handles because a handler may destroy objects before the release.
  downTarget_ = NearestWith<PointerDownHandler>(hit);
  upTarget_ = NearestWith<PointerUpHandler>(hit);
  clickTarget_ = NearestWith<PointerClickHandler>(hit);
  dragTarget_ = Nearest(hit, HasDragHandler);
  PointerEvent e = MakeEvent(px, delta, hit);
  Send<PointerDownHandler>(downTarget_.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(Vec2 px) {
  const Vec2 delta = px - last_;
  last_ = px;
  if (!held_) return;
  // Measured from the press, not the last move, so slow drags add up: with a threshold of 5, two
  // moves of 3 px the same way reach 6 and begin a drag. Exactly 5 does not.
  if (!dragging_ && Distance(px, pressPosition_) <= dragThreshold_) return;
  GameObject* hit = Raycast(px);
  if (!dragging_) {
    // Set even when nothing takes the drag, so such a press still loses its click.
    dragging_ = true;
    PointerEvent begin = MakeEvent(px, delta, hit);
    Send<BeginDragHandler>(dragTarget_.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(begin); });
  }
  PointerEvent e = MakeEvent(px, delta, hit);
  Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Up(Vec2 px) {
  const Vec2 delta = px - last_;
  last_ = px;
  if (!held_) return;
  // From here dragging() reads false to the handlers, while dragging_ stays set so that the event
  // and the tests below still know of the drag.
  held_ = false;
  GameObject* hit = Raycast(px);
  PointerEvent e = MakeEvent(px, delta, hit);
  Send<PointerUpHandler>(upTarget_.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  // Compares click takers, not the elements hit, so a press on one child of a button and a release
  // on another still clicks the button when neither child takes clicks itself.
  if (!dragging_ && clickTarget_ && NearestWith<PointerClickHandler>(hit) == clickTarget_.Get())
    Send<PointerClickHandler>(clickTarget_.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (dragging_) Send<EndDragHandler>(dragTarget_.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
  dragging_ = false;
  pressHit_.Reset();
  downTarget_.Reset();
  upTarget_.Reset();
  clickTarget_.Reset();
  dragTarget_.Reset();
}

}  // namespace engine
