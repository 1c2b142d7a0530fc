/*
 * Turns a named sprite into tightly packed RGBA pixels of exactly the size asked for. The
 * catalogue rasterises it, SDL scales it into a second surface, and the rows are copied out; a
 * failure on the way gives nullopt.
 */
#include "engine/render/file_sprite_raster.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/sdl_handles.h"
#include "engine/render/sprite_catalogue.h"

namespace engine {

FileSpriteRaster::FileSpriteRaster(std::filesystem::path assets)
    : catalogue_(std::make_unique<SpriteCatalogue>(std::move(assets))) {}

// Defined here because unique_ptr needs the complete SpriteCatalogue to delete it.
FileSpriteRaster::~FileSpriteRaster() = default;

std::optional<PixelBuffer> FileSpriteRaster::Rasterize(std::string_view sprite, int width, int height) const {
  if (width <= 0 || height <= 0) return std::nullopt;
  const std::string name(sprite);
  if (!catalogue_->Exists(name)) return std::nullopt;
  // The catalogue takes one size, so it gets the longer side: 200 by 50 asks for 200. The blit
  // then stretches the result to fill the target, whatever its proportions.
  sdl::Surface source = catalogue_->Rasterise(name, std::max(width, height));
  if (!source) return std::nullopt;
  // ABGR8888 is R, G, B, A in memory on a little-endian machine: the buffer's byte order.
  sdl::Surface target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888));
  if (!target) return std::nullopt;
  // Copies colour and alpha unchanged; blending would mix translucent pixels with the empty
  // target.
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
  SDL_Rect to{0, 0, width, height};
  if (SDL_BlitScaled(source.get(), nullptr, target.get(), &to) != 0) return std::nullopt;
  PixelBuffer out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const auto* pixels = static_cast<const std::uint8_t*>(target->pixels);
  // Copied row by row, since SDL may pad rows and make pitch larger than width * 4.
  for (int y = 0; y < height; ++y)
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(target->pitch),
                static_cast<std::size_t>(width) * 4);
  out.version = 1;
  return out;
}

}  // namespace engine
