#pragma once
// A line (or a few) of text in its rectangle; the renderer shapes it with the game's font.
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"

namespace engine {

// Data files name the alignment "left", "center" or "right".
template <>
struct FieldTraits<TextAlign> {
  static constexpr const char* kName = "\"left\", \"center\" or \"right\"";
  static void Read(const Json& j, TextAlign& out, BindContext& ctx, const std::string& at);
  static Json Write(const TextAlign& v);
};

class Text final : public Graphic {
 public:
  // Data files: color, raycastTarget, text, fontSize, alignment, bold.
  static void Describe(ComponentFields<Text>& f);
  std::string_view TypeName() const override { return "Text"; }

  Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

  std::string text;
  float fontSize = 48.0f;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  void Draw(DrawList& list, const DrawContext& context) override;
};

}  // namespace engine
