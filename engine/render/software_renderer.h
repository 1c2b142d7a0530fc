#pragma once
// Draws into an RGBA surface in memory: no window, no video device, so it works headless and in
// CI. Screenshots of headless runs and the renderer tests use it.
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class Painter;

class SoftwareRenderer final : public Renderer {
 public:
  // Any pixel size; the canvas is letter-boxed into it. Throws std::runtime_error when SDL cannot
  // make the surface.
  explicit SoftwareRenderer(int width = 1080, int height = 1920, const RenderOptions& options = {});
  ~SoftwareRenderer() override;
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  void Render(const DrawList& list) override;
  Viewport viewport() const override { return viewport_; }
  PixelBuffer Capture() override;
  Vec2 NaturalSize(const std::string& sprite) override;
  void UnloadUnused() override;
  RenderStats stats() const override;

 private:
  Viewport viewport_;
  sdl::Surface surface_;
  sdl::Renderer renderer_;
  std::unique_ptr<Painter> painter_;
};

}  // namespace engine
