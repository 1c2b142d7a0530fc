#pragma once
// Adds the UI's component types to a registry under their own names: Canvas, RectTransform,
// Image, Text, Button, ScrollRect, CanvasGroup.
namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
