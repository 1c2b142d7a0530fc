#pragma once
// The one drawing path of every renderer: takes a DrawList and a Viewport and issues SDL render
// calls on one SDL_Renderer, with the sprite, string and pixel textures that renderer needs.
// Renderers differ only in where their SDL_Renderer draws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/text_cache.h"
#include "engine/render/viewport.h"
#include "engine/ui/draw_list.h"

namespace engine {

class Painter {
 public:
  // `renderer` must outlive the painter.
  Painter(SDL_Renderer* renderer, const RenderOptions& options);

  // Clears to the list's background and draws its commands, clipped to the canvas; does not
  // present.
  void Paint(const DrawList& list, const Viewport& viewport);
  // The renderer's current pixels, RGBA, first row at the top.
  PixelBuffer ReadPixels() const;

  SpriteCatalogue& catalogue() { return catalogue_; }
  void UnloadUnused();
  RenderStats stats() const;

 private:
  struct Quad;  // a command's place in pixels
  struct CachedTexture {
    sdl::Texture texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  struct PixelTexture {
    std::weak_ptr<const PixelBuffer> source;
    sdl::Texture texture;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
  };

  void DrawRect(const DrawCommand& c, const Quad& q);
  void DrawSprite(const DrawCommand& c, const Quad& q);
  void DrawText(const DrawCommand& c, const Quad& q, const Viewport& viewport);
  void DrawPixels(const DrawCommand& c, const Quad& q);
  // Draws the left `fill` of a texture over the quad, tinted, rotated about the quad's centre.
  void DrawTexture(SDL_Texture* texture, int width, int height, const DrawCommand& c, const Quad& q, float fill);
  const CachedTexture* SpriteTexture(const std::string& name, int bucket, int placeholderHeight);
  const CachedTexture* WhiteTexture();

  SDL_Renderer* renderer_;
  SpriteCatalogue catalogue_;
  TextCache text_;
  // Sprites by (name, size bucket); placeholders have an empty name and their two buckets.
  std::map<std::tuple<std::string, int, int>, CachedTexture> sprites_;
  std::unordered_map<const PixelBuffer*, PixelTexture> pixels_;
  CachedTexture white_;  // for images without a sprite
  std::uint64_t frame_ = 0;
  std::uint64_t rasterisations_ = 0;
  std::uint64_t pixelUploads_ = 0;
};

}  // namespace engine
