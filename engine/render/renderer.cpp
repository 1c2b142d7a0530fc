/*
 * Writes captured frames to PNG files and settles which assets folder to use. The member SavePng
 * takes the frame from Capture and passes it to the free function, which also accepts images from
 * elsewhere.
 */
#include "engine/render/renderer.h"

#include <cstdlib>

#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/sdl_handles.h"

namespace engine {

bool Renderer::SavePng(const std::filesystem::path& path) { return engine::SavePng(Capture(), path); }

bool SavePng(const PixelBuffer& image, const std::filesystem::path& path) {
  // The byte count must match exactly, because the surface below borrows these pixels and derives
  // its row length from the width.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    log::Error("screenshot {}: no frame to write", path.string());
    return false;
  }
  // SDL only reads the pixels, but its surface API takes them without const.
  sdl::Surface surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32)};
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    log::Error("screenshot {}: {}", path.string(), SDL_GetError());
    return false;
  }
  return true;
}

std::filesystem::path AssetsFolder(const RenderOptions& options) {
  if (!options.assets.empty()) return options.assets;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("MENDABLES_ASSETS"); env && *env) return env;
  return "assets";
}

}  // namespace engine
