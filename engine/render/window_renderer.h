#pragma once
// Draws into the game's window, letter-boxing the canvas into whatever drawable size the window
// has at each frame (it follows resizes and high-DPI displays by itself).
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class Painter;
class Window;

struct WindowRenderOptions {
  bool vsync = true;      // Render() waits for the display's refresh
  bool software = false;  // SDL's software renderer even where a GPU one exists
};

class WindowRenderer final : public Renderer {
 public:
  // `window` must outlive the renderer. Throws std::runtime_error when SDL has no renderer for it.
  explicit WindowRenderer(Window& window, const RenderOptions& options = {}, WindowRenderOptions how = {});
  ~WindowRenderer() override;
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  void Render(const DrawList& list) override;
  Viewport viewport() const override;
  // Draws the last frame again off the back buffer and reads it (what was presented is gone).
  PixelBuffer Capture() override;
  Vec2 NaturalSize(const std::string& sprite) override;
  void UnloadUnused() override;
  RenderStats stats() const override;

 private:
  sdl::Renderer renderer_;
  std::unique_ptr<Painter> painter_;
  DrawList last_;
  bool drawn_ = false;
};

}  // namespace engine
