#pragma once
// Strings rendered with SDL_ttf, kept as textures of one renderer. A string is rendered white
// once per (text, weight, pixel size, wrap width, alignment) and tinted when it is drawn, so a
// colour tween costs nothing; strings not drawn for a while are let go on their own.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/sdl_handles.h"
#include "engine/ui/draw_list.h"

namespace engine {

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
  // The game's rounded font (Debian's fonts-comfortaa) where it is installed, else DejaVu Sans
  // (fonts-dejavu-core); empty paths when neither is there.
  static FontFiles Installed();
};

class TextCache {
 public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // `renderer` must outlive the cache.
  TextCache(SDL_Renderer* renderer, FontFiles fonts);

  // The string's texture; texture is null for an empty string or when no font could be opened.
  // `wrapWidth` > 0 breaks lines to fit it; lines are aligned within the widest one.
  Rendered Get(const std::string& text, bool bold, int pixelSize, int wrapWidth, TextAlign align, std::uint64_t frame);
  // Drops strings last drawn before `frame`.
  void DropUnusedSince(std::uint64_t frame);
  std::size_t size() const { return strings_.size(); }

 private:
  TTF_Font* FontFor(bool bold, int pixelSize);

  using Key = std::tuple<std::string, bool, int, int, TextAlign>;
  struct Entry {
    sdl::Texture texture;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* renderer_;
  FontFiles files_;
  sdl::TtfRef ttf_;  // before the fonts: SDL_ttf must outlast them
  std::map<std::pair<bool, int>, sdl::Font> fonts_;
  std::map<Key, Entry> strings_;
  bool warned_ = false;
};

}  // namespace engine
