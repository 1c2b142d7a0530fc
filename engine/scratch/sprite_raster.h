#pragma once
// Where a scratch surface gets the pixels of its sprite: the renderer's sprite catalogue can
// implement SpriteRaster and hand it to the world's SpriteRasters. Without one (headless runs)
// a surface is a flat sheet of its colour with the scratched part cut out.
#include <optional>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/draw_list.h"

namespace engine {

class SpriteRaster {
 public:
  virtual ~SpriteRaster() = default;
  // The sprite drawn into an RGBA image of this size (first row at the top); empty when the
  // catalogue has no such sprite.
  virtual std::optional<PixelBuffer> Rasterize(std::string_view sprite, int width, int height) const = 0;
};

class SpriteRasters final : public WorldService {
 public:
  // Not owned: the source must outlive its use here, or be unset (null) before it goes.
  void SetSource(const SpriteRaster* source) { source_ = source; }
  const SpriteRaster* source() const { return source_; }

 private:
  const SpriteRaster* source_ = nullptr;
};

}  // namespace engine
