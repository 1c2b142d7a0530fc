/*
 * Draws an image as one command, a sprite or a plain rectangle, or as none when nothing would
 * show, and sizes the element to its sprite on request.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_info.h"

namespace engine {

void Image::Describe(ComponentFields<Image>& f) {
  DescribeGraphic(f);
  f.Add("sprite", &Image::sprite).Add("fillAmount", &Image::fillAmount).Add("cornerRadius", &Image::cornerRadius);
}

void Image::SetNativeSize(const SpriteInfo* info) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Vec2 size = SpriteSizes::kDefaultSize;
  // A given info has the last word: a sprite it does not know gets the default size without asking
  // the world.
  if (info) {
    size = info->NaturalSize(sprite).value_or(SpriteSizes::kDefaultSize);
  } else if (const World* w = gameObject().world(); w && w->FindService<SpriteSizes>()) {
    size = w->FindService<SpriteSizes>()->NaturalSize(sprite);
  }
  rt->SetSize(size);
}

void Image::Draw(DrawList& list, const DrawContext& context) {
  if (!context.rect) return;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  CanvasRect r = *context.rect;
  DrawCommand cmd;
  if (sprite.empty()) {
    // A plain rectangle can do its own filling: only the left part is there.
    r.w *= fill;
    // Made after the narrowing, so the centre moves too: x -100, width 200 and fill 0.25 give
    // width 50 and centre -75.
    cmd = context.Quad(r, color);
    cmd.kind = DrawCommand::Kind::Rect;
    // Quad does not handle the radius, so it is scaled here: 10 under a y scale of 0.5 becomes 5.
    cmd.cornerRadius = cornerRadius * std::abs(context.toCanvas.Scale().y);
  } else {
    cmd = context.Quad(r, color);
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = sprite;
    cmd.fillAmount = fill;
  }
  if (cmd.color.a <= 0.0f) return;  // invisible, though it still takes the pointer
  list.commands.push_back(std::move(cmd));
}

}  // namespace engine
