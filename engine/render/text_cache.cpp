/*
 * Turns strings into white textures and keeps them for reuse. Get looks a string up by its whole
 * key and, only on a miss, takes a font from FontFor, renders a surface and uploads it. Fonts open
 * on first use and stay open as long as the cache; strings carry the frame of their last Get,
 * which DropUnusedSince compares with its own argument, so both must be given numbers from one
 * rising counter.
 */
#include "engine/render/text_cache.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"

namespace engine {

FontFiles FontFiles::Installed() {
  // In order of preference: the first family whose regular face is on disk wins.
  const std::array<FontFiles, 2> candidates{{
      {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
       "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
  }};
  for (const auto& c : candidates) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(c.regular, ec)) {
      // A family without a bold face still draws bold text, in its regular face.
      return {c.regular, std::filesystem::is_regular_file(c.bold, ec) ? c.bold : c.regular};
    }
  }
  return {};
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts) : renderer_(renderer), files_(std::move(fonts)) {}

TTF_Font* TextCache::FontFor(bool bold, int pixelSize) {
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  const auto& path = bold ? files_.bold : files_.regular;
  sdl::Font font;
  if (ttf_.ok() && !path.empty()) font.reset(TTF_OpenFont(path.c_str(), pixelSize));
  // A failed open is not stored, so later calls try again, but only the first failure is logged.
  if (!font) {
    if (!warned_) log::Error("no font for text ({}): {}", path.string(), ttf_.ok() ? SDL_GetError() : "SDL_ttf failed");
    warned_ = true;
    return nullptr;
  }
  return fonts_.emplace(key, std::move(font)).first->second.get();
}

TextCache::Rendered TextCache::Get(const std::string& text, bool bold, int pixelSize, int wrapWidth, TextAlign align,
                                   std::uint64_t frame) {
  if (text.empty() || pixelSize <= 0) return {};
  // Negative widths become 0, so all unwrapped requests share one entry.
  Key key{text, bold, pixelSize, std::max(wrapWidth, 0), align};
  if (auto it = strings_.find(key); it != strings_.end()) {
    it->second.lastUsed = frame;
    return {it->second.texture.get(), it->second.width, it->second.height};
  }
  TTF_Font* font = FontFor(bold, pixelSize);
  if (!font) return {};
  // Alignment is state of the font, which strings of the same weight and size share, so it is set
  // before each rendering.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  sdl::Surface surface{
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)))};
  if (!surface) {
    log::Error("text '{}' could not be rendered: {}", text, SDL_GetError());
    return {};
  }
  Entry e;
  e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!e.texture) return {};
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  e.width = surface->w;
  e.height = surface->h;
  e.lastUsed = frame;
  // The cache keeps ownership: the pointer handed out is good until DropUnusedSince removes the
  // entry.
  auto& stored = strings_.emplace(std::move(key), std::move(e)).first->second;
  return {stored.texture.get(), stored.width, stored.height};
}

void TextCache::DropUnusedSince(std::uint64_t frame) {
  // An entry used in `frame` itself stays: with 100, one last used in 99 goes and one from 100 is
  // kept.
  std::erase_if(strings_, [frame](const auto& kv) { return kv.second.lastUsed < frame; });
}

}  // namespace engine
