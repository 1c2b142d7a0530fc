#pragma once
// The game's window: portrait, resizable, high-DPI aware, titled "Mendables". It owns SDL's video
// subsystem for as long as it lives and pumps SDL's events into a WindowListener once a frame.
#include <string>

#include "engine/render/sdl_handles.h"
#include "engine/render/window_events.h"

namespace engine {

struct WindowOptions {
  std::string title = "Mendables";
  // In points; shrunk, keeping the proportions, when the display is smaller.
  int width = 540;
  int height = 960;
  bool hidden = false;  // a window no one sees, for tests
};

class Window {
 public:
  // Throws std::runtime_error when there is no display to open a window on.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands every event SDL has queued to the listener; called once a frame, before the world steps.
  void PumpEvents(WindowListener& listener);
  WindowGeometry geometry() const;
  // Resizes the window, in points, as the user dragging its border would.
  void SetSize(int width, int height);
  SDL_Window* handle() const { return window_.get(); }

 private:
  sdl::SubsystemRef video_;
  sdl::Window window_;
};

}  // namespace engine
