#pragma once
// The renderer of headless runs that take no screenshots: it draws nothing, but keeps the same
// viewport and sprite sizes as the others, so layout and hit tests do not change without pixels.
#include "engine/render/renderer.h"
#include "engine/render/sprite_catalogue.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(int width = 1080, int height = 1920, const RenderOptions& options = {})
      : viewport_(width, height), catalogue_(AssetsFolder(options)) {}

  void Render(const DrawList&) override {}
  Viewport viewport() const override { return viewport_; }
  // There is no frame: an empty image (SavePng refuses it).
  PixelBuffer Capture() override { return {}; }
  Vec2 NaturalSize(const std::string& sprite) override { return catalogue_.NaturalSize(sprite); }
  void UnloadUnused() override {}
  RenderStats stats() const override { return {}; }

 private:
  Viewport viewport_;
  SpriteCatalogue catalogue_;
};

}  // namespace engine
