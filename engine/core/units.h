#pragma once
// The one coordinate model of the game.
//
// World space: y up, origin at the centre of the screen, 1 world unit = half the screen's
// height (the camera's orthographic size is 1). The canvas is 1080 x 1920 canvas units; its root
// object is scaled so that its children are laid out in canvas units while their world
// positions stay in world units. Physics works in metres, 100 canvas units to the metre.
namespace engine::units {

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;
constexpr float kCanvasPerWorld = kCanvasHeight / 2.0f;  // 960 canvas units to a world unit
constexpr float kCanvasPerMetre = 100.0f;
constexpr float kMetresPerWorld = kCanvasPerWorld / kCanvasPerMetre;  // 9.6

}  // namespace engine::units
