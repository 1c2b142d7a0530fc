/*
 * Reads and writes text alignment by name, and turns a Text component into a single command on the
 * draw list.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace engine {

void FieldTraits<TextAlign>::Read(const Json& j, TextAlign& out, BindContext& ctx, const std::string& at) {
  if (j == "left") {
    out = TextAlign::Left;
  } else if (j == "center") {
    out = TextAlign::Center;
  } else if (j == "right") {
    out = TextAlign::Right;
  } else {
    // An unknown word leaves the output value as it was.
    ctx.Fail(at, kName);
  }
}

Json FieldTraits<TextAlign>::Write(const TextAlign& v) {
  switch (v) {
    case TextAlign::Left: return "left";
    case TextAlign::Right: return "right";
    case TextAlign::Center: break;
  }
  return "center";
}

void Text::Describe(ComponentFields<Text>& f) {
  DescribeGraphic(f);
  f.Add("text", &Text::text)
      .Add("fontSize", &Text::fontSize)
      .Add("alignment", &Text::alignment)
      .Add("bold", &Text::bold);
}

void Text::Draw(DrawList& list, const DrawContext& context) {
  if (!context.rect || text.empty()) return;
  DrawCommand cmd = context.Quad(*context.rect, color);
  if (cmd.color.a <= 0.0f) return;
  cmd.kind = DrawCommand::Kind::Text;
  cmd.text = text;
  // The command carries its size in canvas points: 48 under a scale of 0.5 becomes 24. The
  // absolute value keeps a mirrored element from getting a negative size.
  cmd.fontSize = fontSize * std::abs(context.toCanvas.Scale().y);
  cmd.align = alignment;
  cmd.bold = bold;
  list.commands.push_back(std::move(cmd));
}

}  // namespace engine
