#pragma once
// What the window hands on from SDL's events. Positions are drawable pixels with the origin at
// the bottom-left of the window, y up (Screen's convention), so on a high-DPI display a click
// lands on the same canvas point as the pixel under it.
#include <string>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

// Called from Window::PumpEvents, on the thread that pumps, once for each event in SDL's order.
class WindowListener {
 public:
  virtual ~WindowListener() = default;
  // The left mouse button is the finger; other buttons are not the game's.
  virtual void OnPointerDown(Vec2 /*pixels*/) {}
  virtual void OnPointerMove(Vec2 /*pixels*/) {}
  virtual void OnPointerUp(Vec2 /*pixels*/) {}
  // Lower-case names: "escape", "space", "f1", "n", "left-shift"; held keys do not repeat.
  virtual void OnKeyDown(const std::string& /*name*/) {}
  virtual void OnKeyUp(const std::string& /*name*/) {}
  // The new drawable size.
  virtual void OnResize(int /*pixelWidth*/, int /*pixelHeight*/) {}
  // Focus lost (also minimised) pauses the game; gained (also restored) resumes it. Either may
  // come twice in a row: treat them as states, not toggles.
  virtual void OnFocus(bool /*gained*/) {}
  virtual void OnQuit() {}
};

// The window's size in points (what SDL's mouse events use) and in drawable pixels.
struct WindowGeometry {
  int pointWidth = 1;
  int pointHeight = 1;
  int pixelWidth = 1;
  int pixelHeight = 1;
};

// Turns one SDL event into listener calls; events the game has no use for are dropped.
void DispatchEvent(const SDL_Event& event, const WindowGeometry& geometry, WindowListener& listener);

// The game's name of an SDL key code (SDL_Keycode): SDL's name, lower case, '-' for spaces.
std::string KeyName(int keycode);

}  // namespace engine
