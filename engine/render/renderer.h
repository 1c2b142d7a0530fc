#pragma once
// A renderer turns the frame's DrawList into pixels. The software one draws off screen (no video
// device: headless runs and tests), the window one into the game's window; both go through the
// same Painter, so the same list at the same size gives the same pixels.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/math.h"
#include "engine/render/text_cache.h"
#include "engine/render/viewport.h"
#include "engine/ui/draw_list.h"

namespace engine {

struct RenderOptions {
  // The assets folder (sprites are art/<name>.svg or .png in it); empty: $MENDABLES_ASSETS, else
  // ./assets.
  std::filesystem::path assets;
  // Empty: FontFiles::Installed().
  FontFiles fonts;
};

// What the caches hold, and how often the expensive work was done; for tests and benchmarks.
struct RenderStats {
  std::size_t sprites = 0;        // sprite textures cached (one per name and size bucket)
  std::size_t strings = 0;        // rendered strings cached
  std::size_t pixelTextures = 0;  // PixelBuffers with a texture
  std::uint64_t rasterisations = 0;
  std::uint64_t pixelUploads = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Draws one frame: the bars in the list's background, then its commands, back to front.
  virtual void Render(const DrawList& list) = 0;
  // Where the canvas sits in this renderer's pixels now (the window's changes as it is resized).
  virtual Viewport viewport() const = 0;
  // The last frame drawn: RGBA, first row at the top, the renderer's pixel size.
  virtual PixelBuffer Capture() = 0;
  // Writes Capture() as a PNG; false, with an error in the log, when it cannot.
  bool SavePng(const std::filesystem::path& path);

  // A sprite's size as its file gives it, in canvas units (Image::SetNativeSize); (0, 0) when it
  // is missing.
  virtual Vec2 NaturalSize(const std::string& sprite) = 0;
  // Frees every cached sprite and string the last frame did not draw; the asset catalogue calls
  // it when it unloads what nothing references.
  virtual void UnloadUnused() = 0;
  virtual RenderStats stats() const = 0;
};

// Writes an RGBA image as a PNG; false, with an error in the log, when it cannot.
bool SavePng(const PixelBuffer& image, const std::filesystem::path& path);

// The assets folder the options name, or $MENDABLES_ASSETS, or ./assets.
std::filesystem::path AssetsFolder(const RenderOptions& options);

}  // namespace engine
