#pragma once
// A button: a click runs its onClick listeners. While held it is drawn 5% smaller and a little
// darker; when not interactable (its own flag, or a CanvasGroup above it) it is drawn greyed
// and takes no clicks. The look is applied while drawing, to the button and everything beneath
// it, without touching their colours or transforms.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/ui/pointer_events.h"

namespace engine {

// The listeners of a click, in the order they were added. A listener may add or remove
// listeners while the click runs: the click calls those there when it began.
class ClickEvent {
 public:
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  void Invoke() {
    auto snapshot = listeners_;
    for (auto& fn : snapshot) fn();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button final : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  // Data files: interactable.
  static void Describe(ComponentFields<Button>& f) { f.Add("interactable", &Button::interactable); }
  std::string_view TypeName() const override { return "Button"; }

  static constexpr float kPressedScale = 0.95f;
  static constexpr Color kPressedTint{0.85f, 0.85f, 0.85f, 1.0f};
  static constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.75f};

  bool interactable = true;
  ClickEvent onClick;

  // Its own flag and every enabled CanvasGroup above it.
  bool IsInteractable() const;
  // Held down by the pointer, interactable, and no drag has begun.
  bool isPressed() const;

  // What the drawing applies beneath the button this frame.
  struct Look {
    Color tint{1, 1, 1, 1};
    float scale = 1.0f;
  };
  Look look() const;
  // The same when the caller already knows whether the canvas groups above allow interaction
  // and whether a drag is on (the UI walk does, for every button at once).
  Look LookFor(bool groupsInteractable, bool dragging) const;

  void OnPointerDown(PointerEvent& e) override;
  void OnPointerUp(PointerEvent& e) override;
  void OnPointerClick(PointerEvent& e) override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
