#pragma once
// Lets the UI ask a renderer for sprite sizes (Image::SetNativeSize) through SpriteSizes:
//   RendererSpriteInfo info(renderer);  world.FindService<SpriteSizes>()->SetSource(&info);
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/ui/sprite_info.h"

namespace engine {

class RendererSpriteInfo final : public SpriteInfo {
 public:
  // `renderer` must outlive this, and this its use by SpriteSizes.
  explicit RendererSpriteInfo(Renderer& renderer) : renderer_(renderer) {}

  std::optional<Vec2> NaturalSize(std::string_view sprite) const override {
    const Vec2 size = renderer_.NaturalSize(std::string(sprite));
    if (size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
    return size;
  }

 private:
  Renderer& renderer_;
};

}  // namespace engine
