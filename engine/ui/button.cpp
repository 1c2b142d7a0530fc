#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable)
        return false;
  return true;
}

bool Button::isPressed() const {
  if (!pressed_ || !IsInteractable()) return false;
  // A press that turned into a drag (a scroll through a list of buttons) is no press any more.
  const World* w = gameObject().world();
  const EventSystem* events = w ? w->FindService<EventSystem>() : nullptr;
  return !(events && events->dragging());
}

Color Button::lookTint() const {
  if (!IsInteractable()) return kDisabledTint;
  return isPressed() ? kPressedTint : Color{1, 1, 1, 1};
}

float Button::lookScale() const { return isPressed() ? kPressedScale : 1.0f; }

void Button::OnPointerDown(PointerEvent& /*e*/) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(PointerEvent& /*e*/) { pressed_ = false; }

void Button::OnPointerClick(PointerEvent& /*e*/) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
