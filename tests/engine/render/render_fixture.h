/*
 * Gives renderer tests real files to load and simple ways to judge the pixels that come out.
 * AssetsFolder creates a temporary root with an art folder, fills it on request with SVG or PNG
 * sprites and deletes it when destroyed, so it must outlive whatever still loads from it. The free
 * functions build draw commands in canvas units, while PixelAt, Near and Describe work on captured
 * frames in pixels.
 */
#pragma once
// A throw-away assets folder with a few sprites written by the test, and pixel probes on
// captured frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/ui/draw_list.h"

namespace engine::testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};

// Rows run from the top with four bytes a pixel, so (135, 160) in a frame 540 wide starts at (160
// * 540 + 135) * 4 = 346140. The caller must keep x and y inside the image.
inline Rgba PixelAt(const PixelBuffer& image, int x, int y) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Alpha is left out of the comparison, and a channel may differ by exactly the tolerance and still
// match.
inline bool Near(Rgba a, Rgba b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Rgba c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The background DrawList uses for its bars, as the renderer writes it.
inline Rgba Background(const DrawList& list) {
  // Rounds to the nearest byte rather than truncating: 0.5 becomes 127.5 and then 128.
  auto ch = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
  return {ch(list.background.r), ch(list.background.g), ch(list.background.b), 255};
}

class AssetsFolder {
 public:
  AssetsFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep tests running in parallel out of one another's
    // folders. This needs a running test, because current_test_info() is null outside one.
    root_ = std::filesystem::temp_directory_path() / ("mendables-render-" + std::string(info->test_suite_name()) + "-" +
                                                      info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "art");
  }
  ~AssetsFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would delete the same folder a second time, possibly while the other object still uses
  // it.
  AssetsFolder(const AssetsFolder&) = delete;
  AssetsFolder& operator=(const AssetsFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  void WriteSvg(const std::string& name, const std::string& text) const {
    const auto path = root_ / "art" / (name + ".svg");
    // A name may hold a subfolder, as "ui/halves" does, so the parent is made before writing.
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // function returns.
    std::ofstream(path) << text;
  }
  // A solid square, `size` units a side.
  void WriteSolidSvg(const std::string& name, const std::string& fill, int size = 100) const {
    const std::string s = std::to_string(size);
    WriteSvg(name, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\"><rect width=\"" +
                       s + "\" height=\"" + s + "\" fill=\"" + fill + "\"/></svg>");
  }
  // Left half blue, right half red: shows which way a sprite was turned or mirrored.
  void WriteHalvesSvg(const std::string& name) const {
    WriteSvg(name,
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
             "<rect x=\"0\" width=\"100\" height=\"100\" fill=\"#0000ff\"/>"
             "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#ff0000\"/></svg>");
  }
  // A PNG of `w` x `h` pixels of one colour.
  void WritePng(const std::string& name, int w, int h, Rgba c) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                             static_cast<Uint8>(c.a)));
    const auto path = root_ / "art" / (name + ".png");
    std::filesystem::create_directories(path.parent_path());
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
  }

 private:
  std::filesystem::path root_;
};

inline DrawCommand RectAt(Vec2 center, Vec2 size, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Rect;
  c.center = center;
  c.size = size;
  c.color = color;
  return c;
}

inline DrawCommand SpriteAt(std::string sprite, Vec2 center, Vec2 size) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Sprite;
  c.sprite = std::move(sprite);
  c.center = center;
  c.size = size;
  return c;
}

inline DrawCommand TextAt(std::string text, Vec2 center, Vec2 size, float fontSize, Color color) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = std::move(text);
  c.center = center;
  c.size = size;
  c.fontSize = fontSize;
  c.color = color;
  return c;
}

}  // namespace engine::testing
