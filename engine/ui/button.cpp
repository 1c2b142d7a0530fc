/*
 * The pointer handlers keep a single press flag, and everything else is worked out on demand from
 * it, the button's own switch, the canvas groups above and the event system's drag state. Nothing
 * is cached, so a group switched off in mid-press shows at once.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
bool GroupsAllowInteraction(const GameObject& from) {
  for (const GameObject* o = &from; o; o = o->parent())
    for (const auto& c : o->components())
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable)
        return false;
  return true;
}

bool DragOn(const World* w) {
  const EventSystem* events = w ? w->FindService<EventSystem>() : nullptr;
  return events && events->dragging();
}
}  // namespace

bool Button::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

// A press that turned into a drag (a scroll through a list of buttons) is no press any more.
bool Button::isPressed() const { return pressed_ && IsInteractable() && !DragOn(gameObject().world()); }

Button::Look Button::look() const {
  return LookFor(GroupsAllowInteraction(gameObject()), DragOn(gameObject().world()));
}

// Disabled is tested first, so a held button whose group turns off goes grey at full size.
Button::Look Button::LookFor(bool groupsInteractable, bool dragging) const {
  if (!interactable || !groupsInteractable) return {kDisabledTint, 1.0f};
  if (pressed_ && !dragging) return {kPressedTint, kPressedScale};
  return {};
}

void Button::OnPointerDown(PointerEvent& /*e*/) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(PointerEvent& /*e*/) { pressed_ = false; }

void Button::OnPointerClick(PointerEvent& /*e*/) {
  // Checked again here because the button may have been disabled between press and release.
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
