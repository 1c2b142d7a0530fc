/*
 * Opens an SDL window that fits the first display and passes its queued events on through
 * DispatchEvent. The constructor starts video before it creates the window and throws if either
 * fails, so a constructed Window has a handle the other methods can use unchecked.
 */
#include "engine/render/window.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Window::Window(const WindowOptions& options) : video_(SDL_INIT_VIDEO) {
  if (!video_.ok()) throw std::runtime_error(std::string("no video device: ") + SDL_GetError());
  int width = std::max(options.width, 1);
  int height = std::max(options.height, 1);
  SDL_Rect usable;
  // Only the height is tested, against nine tenths of the usable height. With 1000 usable, 540 x
  // 960 is scaled by 0.9375 to 506 x 900. If SDL cannot tell the bounds, the requested size
  // stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
    const float shrink = static_cast<float>(usable.h) * 0.9f / static_cast<float>(height);
    width = std::max(1, static_cast<int>(static_cast<float>(width) * shrink));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * shrink));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_.reset(
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!window_) throw std::runtime_error(std::string("window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_.get(), 90, 160);
}

// Members go in reverse order of declaration, so the window is destroyed before the video
// subsystem is released.
Window::~Window() = default;

WindowGeometry Window::geometry() const {
  WindowGeometry g;
  SDL_GetWindowSize(window_.get(), &g.pointWidth, &g.pointHeight);
  SDL_GetWindowSizeInPixels(window_.get(), &g.pixelWidth, &g.pixelHeight);
  return g;
}

void Window::PumpEvents(WindowListener& listener) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Other windows' events (there are none today) are not ours.
    if (e.type == SDL_WINDOWEVENT && e.window.windowID != SDL_GetWindowID(window_.get())) continue;
    // Geometry is read afresh for each event, so a listener that resizes the window does not leave
    // later events with an old scale.
    DispatchEvent(e, geometry(), listener);
  }
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(window_.get(), std::max(width, 1), std::max(height, 1));
}

}  // namespace engine
