#pragma once
// The sprites of the game: art/<name>.svg (or .png) under the assets folder, names may hold '/'.
// It knows files, not renderers: it reads each file once, tells natural sizes and rasterises
// surfaces that a renderer turns into textures. A missing sprite is warned about once per name.
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sdl_handles.h"

namespace engine {

class SpriteCatalogue {
 public:
  explicit SpriteCatalogue(std::filesystem::path assets);

  const std::filesystem::path& assets() const { return assets_; }
  bool Exists(const std::string& name);
  // The size the file gives (SVG width and height, PNG pixels), one canvas unit a pixel;
  // (0, 0) for a missing sprite.
  Vec2 NaturalSize(const std::string& name);
  // True for SVG sprites, which are rasterised at the size they are drawn; PNGs have one size.
  bool IsVector(const std::string& name);
  // An RGBA surface of the sprite whose longer side is `longestSide` pixels (SVG), or its own
  // pixels (PNG); null for a missing or unreadable sprite.
  sdl::Surface Rasterise(const std::string& name, int longestSide);

  // The size rasterised for a sprite drawn `pixels` long: rounded up to one of eight steps an
  // octave, so that a sprite growing in a tween is not rasterised again on every frame.
  static int SizeBucket(int pixels);
  // The stand-in drawn for a missing sprite: a magenta and black checker with a white outline.
  static sdl::Surface Placeholder(int width, int height);

 private:
  enum class Kind { Missing, Svg, Png };
  struct Entry {
    Kind kind = Kind::Missing;
    std::vector<char> bytes;  // the file, read once
    Vec2 natural;
  };
  const Entry& Find(const std::string& name);

  std::filesystem::path assets_;
  std::unordered_map<std::string, Entry> entries_;
};

// Reads an SVG document's size as the rasteriser sees it: width and height (px, pt, mm, cm, in
// at 96 dots an inch), else the viewBox; (0, 0) when it gives neither.
Vec2 SvgDocumentSize(std::string_view svg);

}  // namespace engine
