/*
 * Translates one SDL event at a time into WindowListener calls and holds no state: the caller
 * supplies the geometry that ToPixels needs to turn SDL's y-down points into y-up pixels. Key
 * events pass through KeyName on the way.
 */
#include "engine/render/window_events.h"

#include <cctype>

#include <SDL.h>

namespace engine {
namespace {

// In a window of 540 x 960 points and 1080 x 1920 pixels the scale is 2, so the point (0, 0)
// becomes (1, 1919). A point size of 0 is taken as 1 to avoid dividing by zero.
Vec2 ToPixels(int x, int y, const WindowGeometry& g) {
  const float sx = static_cast<float>(g.pixelWidth) / static_cast<float>(std::max(g.pointWidth, 1));
  const float sy = static_cast<float>(g.pixelHeight) / static_cast<float>(std::max(g.pointHeight, 1));
  // SDL reports the top-left corner of the point under the mouse; its centre is the fair pixel.
  return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(g.pixelHeight) - (static_cast<float>(y) + 0.5f) * sy};
}

}  // namespace

std::string KeyName(int keycode) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
  for (char& ch : name) {
    // The cast matters because tolower is undefined for negative values, which bytes of non-ASCII
    // key names can be where char is signed.
    ch = ch == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return name;
}

void DispatchEvent(const SDL_Event& e, const WindowGeometry& g, WindowListener& l) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) l.OnPointerDown(ToPixels(e.button.x, e.button.y, g));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) l.OnPointerUp(ToPixels(e.button.x, e.button.y, g));
      break;
    case SDL_MOUSEMOTION: l.OnPointerMove(ToPixels(e.motion.x, e.motion.y, g)); break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) l.OnKeyDown(KeyName(e.key.keysym.sym));
      break;
    case SDL_KEYUP: l.OnKeyUp(KeyName(e.key.keysym.sym)); break;
    case SDL_QUIT: l.OnQuit(); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // SDL sends this for resizes by the user and by SetSize alike. The sizes come from the
        // geometry because the listener wants pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED: l.OnResize(g.pixelWidth, g.pixelHeight); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: l.OnFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: l.OnFocus(false); break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace engine
