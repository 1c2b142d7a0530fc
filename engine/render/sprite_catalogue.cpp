/*
 * Finds sprite files by name under the assets folder and turns them into RGBA surfaces. Find does
 * the lookup once for each name and keeps the file's bytes, kind and natural size; the other
 * queries and Rasterise all go through it, so later calls read no file. SVGs are rendered at the
 * size asked for, PNGs at their own. SizeBucket and Placeholder need no catalogue entry: they
 * limit how many sizes get cached and supply the image for missing sprites.
 */
#include "engine/render/sprite_catalogue.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kMaxRaster = 4096;

// Returns the text between the quotes, as a view into tag, or an empty view. A match that is part
// of another name, or has no quoted value, is passed over and the search goes on behind it.
std::string_view AttributeValue(std::string_view tag, std::string_view attr) {
  std::size_t at = 0;
  while ((at = tag.find(attr, at)) != std::string_view::npos) {
    // The attribute name must stand alone: "width" is not the end of "stroke-width".
    const bool startsName = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
    std::size_t p = at + attr.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (startsName && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const char quote = tag[p];
        const std::size_t end = tag.find(quote, p + 1);
        if (end != std::string_view::npos) return tag.substr(p + 1, end - p - 1);
      }
    }
    at += attr.size();
  }
  return {};
}

// A length in pixels; 0 for a missing, relative or unreadable one.
float Length(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || value <= 0.0f) return 0.0f;
  const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
  if (unit.empty() || unit == "px") return value;
  // CSS counts 96 pixels and 72 points to the inch, so 72pt gives 96.
  if (unit == "pt") return value * 96.0f / 72.0f;
  if (unit == "pc") return value * 16.0f;
  if (unit == "mm") return value * 96.0f / 25.4f;
  if (unit == "cm") return value * 96.0f / 2.54f;
  if (unit == "in") return value * 96.0f;
  return 0.0f;  // percentages and ems need a context we do not have
}

std::vector<char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Rw = std::unique_ptr<SDL_RWops, RwCloser>;

// A stream over bytes in memory; the SDL_image calls used here leave closing it to us.
Rw ReadFrom(const std::vector<char>& bytes) {
  // The stream borrows the bytes, so the vector must outlive it. Callers use the temporary inside
  // one expression, which closes it only after the load has finished.
  return Rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace

// Reads only the opening svg tag. A usable width and height win; otherwise the viewBox supplies
// what is missing: width 50 with a viewBox of "0 0 200 100" gives 50 x 25. An empty size means the
// document does not say.
Vec2 SvgDocumentSize(std::string_view svg) {
  const std::size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return {};
  const std::size_t close = svg.find('>', open);
  const std::string_view tag = svg.substr(open + 4, close == std::string_view::npos ? svg.npos : close - open - 4);
  Vec2 size{Length(AttributeValue(tag, "width")), Length(AttributeValue(tag, "height"))};
  if (size.x > 0 && size.y > 0) return size;
  std::string viewBox(AttributeValue(tag, "viewBox"));
  std::replace(viewBox.begin(), viewBox.end(), ',', ' ');
  float box[4] = {0, 0, 0, 0};
  const char* p = viewBox.data();
  const char* end = viewBox.data() + viewBox.size();
  for (float& v : box) {
    while (p < end && *p == ' ') ++p;
    const auto r = std::from_chars(p, end, v);
    // Fewer than four readable numbers make the whole viewBox unusable.
    if (r.ec != std::errc()) return {};
    p = r.ptr;
  }
  if (box[2] <= 0 || box[3] <= 0) return {};
  // A document with only one of width and height keeps the viewBox's proportions.
  if (size.x > 0) return {size.x, size.x * box[3] / box[2]};
  if (size.y > 0) return {size.y * box[2] / box[3], size.y};
  return {box[2], box[3]};
}

SpriteCatalogue::SpriteCatalogue(std::filesystem::path assets) : assets_(std::move(assets)) {}

// Failures are remembered as well, so a missing sprite is warned about once, and a file added
// later under that name is not noticed.
const SpriteCatalogue::Entry& SpriteCatalogue::Find(const std::string& name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  Entry e;
  const std::filesystem::path relative(name);
  // A name is a path inside art/, never outside it.
  const bool safe = !name.empty() && relative.is_relative() &&
                    std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
  const std::filesystem::path base = assets_ / "art" / relative;
  std::error_code ec;
  // The SVG has precedence by mere existence: if it is there but unreadable, the PNG is not tried.
  if (safe && std::filesystem::is_regular_file(base.string() + ".svg", ec)) {
    e.bytes = ReadFile(base.string() + ".svg");
    e.natural = SvgDocumentSize(std::string_view(e.bytes.data(), e.bytes.size()));
    if (e.natural.x <= 0 || e.natural.y <= 0) {
      // Let the rasteriser find the size of a document that does not say it.
      if (sdl::Surface s{IMG_LoadSVG_RW(ReadFrom(e.bytes).get())}) e.natural = {float(s->w), float(s->h)};
    }
    e.kind = e.natural.x > 0 && e.natural.y > 0 ? Kind::Svg : Kind::Missing;
  } else if (safe && std::filesystem::is_regular_file(base.string() + ".png", ec)) {
    e.bytes = ReadFile(base.string() + ".png");
    if (sdl::Surface s{IMG_LoadTyped_RW(ReadFrom(e.bytes).get(), 0, "PNG")}) {
      e.natural = {float(s->w), float(s->h)};
      e.kind = Kind::Png;
    }
  }
  if (e.kind == Kind::Missing) {
    e.bytes.clear();
    if (safe) {
      log::Warn("sprite '{}' is missing or unreadable (looked for {}.svg and .png)", name, base.string());
    } else {
      log::Warn("sprite '{}' is not a name of a file under {}", name, (assets_ / "art").string());
    }
  }
  return entries_.emplace(name, std::move(e)).first->second;
}

bool SpriteCatalogue::Exists(const std::string& name) { return Find(name).kind != Kind::Missing; }

Vec2 SpriteCatalogue::NaturalSize(const std::string& name) { return Find(name).natural; }

bool SpriteCatalogue::IsVector(const std::string& name) { return Find(name).kind == Kind::Svg; }

// longestSide matters only for an SVG: a 200 x 100 document with 416 comes out as 416 x 208. Null
// means missing or failed.
sdl::Surface SpriteCatalogue::Rasterise(const std::string& name, int longestSide) {
  const Entry& e = Find(name);
  sdl::Surface s;
  switch (e.kind) {
    case Kind::Missing: return nullptr;
    case Kind::Png: s.reset(IMG_LoadTyped_RW(ReadFrom(e.bytes).get(), 0, "PNG")); break;
    case Kind::Svg: {
      const int side = std::clamp(longestSide, 1, kMaxRaster);
      // The rasteriser keeps the document's proportions inside the box it is given.
      s.reset(IMG_LoadSizedSVG_RW(ReadFrom(e.bytes).get(), side, side));
      break;
    }
  }
  if (!s) {
    log::Error("sprite '{}' could not be rasterised: {}", name, SDL_GetError());
    return nullptr;
  }
  // Callers get one pixel format whatever the loader chose. The old surface is freed only after
  // the conversion has read it.
  if (s->format->format != SDL_PIXELFORMAT_RGBA32)
    s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  return s;
}

// Rounds up to one of eight steps per doubling, so a sprite that grows smoothly reuses textures
// and is less than an eighth too large. For 100 the bit width is 7 and the step 8, giving 104;
// 1000 gives 1024. Up to 16 each size is its own bucket.
int SpriteCatalogue::SizeBucket(int pixels) {
  if (pixels <= 16) return std::max(pixels, 1);
  const int step = 1 << (std::bit_width(static_cast<unsigned>(pixels)) - 4);
  return std::min((pixels + step - 1) / step * step, kMaxRaster);
}

sdl::Surface SpriteCatalogue::Placeholder(int width, int height) {
  width = std::clamp(width, 1, kMaxRaster);
  height = std::clamp(height, 1, kMaxRaster);
  sdl::Surface s{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!s) return nullptr;
  const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
  const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
  const Uint32 white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
  // Both follow the shorter side, with a floor for tiny images: 200 x 100 gets cells of 25 and a
  // border of 3.
  const int cell = std::max(4, std::min(width, height) / 4);
  const int border = std::max(2, std::min(width, height) / 32);
  for (int y = 0; y < height; ++y) {
    // Rows are found through pitch because SDL may pad them beyond width * 4 bytes.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) {
      const bool edge = x < border || y < border || x >= width - border || y >= height - border;
      row[x] = edge ? white : ((x / cell + y / cell) % 2 == 0 ? magenta : black);
    }
  }
  return s;
}

}  // namespace engine
