#pragma once
// Sprite pixels for scratch surfaces, straight from the sprite files, with or without a window.
#include <filesystem>
#include <memory>

#include "engine/scratch/sprite_raster.h"

namespace engine {

class SpriteCatalogue;

class FileSpriteRaster final : public SpriteRaster {
 public:
  explicit FileSpriteRaster(std::filesystem::path assets);
  ~FileSpriteRaster() override;
  FileSpriteRaster(const FileSpriteRaster&) = delete;
  FileSpriteRaster& operator=(const FileSpriteRaster&) = delete;

  // The sprite stretched to width x height, RGBA, first row at the top.
  std::optional<PixelBuffer> Rasterize(std::string_view sprite, int width, int height) const override;

 private:
  std::unique_ptr<SpriteCatalogue> catalogue_;
};

}  // namespace engine
