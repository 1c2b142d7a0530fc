#pragma once
// What one frame draws, back to front, in canvas units (origin at the canvas's bottom-left
// corner, y up, 1080 x 1920). The UI and the skeletons fill it; a renderer turns it into pixels.
// Plain data: nothing here knows SDL.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct CanvasRect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// An RGBA8 image made at run time (a scratch mask, a captured frame). `version` goes up on every
// change so renderers know when to upload it again.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, first row at the top
  std::uint64_t version = 0;
};

enum class TextAlign { Left, Center, Right };

struct DrawCommand {
  enum class Kind { Rect, Sprite, Text, Pixels };
  Kind kind = Kind::Rect;
  Vec2 center;            // of the quad
  Vec2 size;              // before rotation; negative width mirrors
  float rotation = 0.0f;  // degrees counter-clockwise about the centre
  Color color;            // fill (Rect), tint and alpha (Sprite, Pixels), text colour (Text)
  std::optional<CanvasRect> clip;  // scroll views: nothing outside is drawn

  // Rect
  float cornerRadius = 0.0f;
  // Sprite: a name from the sprite catalogue ("ui/button_green", "Dragon/head" ...).
  std::string sprite;
  float fillAmount = 1.0f;  // progress bars: the left part that is drawn, 0..1
  // Text
  std::string text;
  float fontSize = 48.0f;  // canvas units
  TextAlign align = TextAlign::Center;
  bool bold = false;
  // Pixels
  std::shared_ptr<const PixelBuffer> pixels;
};

struct DrawList {
  std::vector<DrawCommand> commands;
  Color background{0.08f, 0.08f, 0.1f, 1.0f};  // the letter-box bars
  void Clear() { commands.clear(); }
};

}  // namespace engine
