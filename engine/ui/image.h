#pragma once
// A sprite, or a plain rectangle of its colour when it has no sprite.
#include <string>

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"

namespace engine {

class SpriteInfo;

class Image final : public Graphic {
 public:
  // Data files: color, raycastTarget, sprite, fillAmount, cornerRadius.
  static void Describe(ComponentFields<Image>& f);
  std::string_view TypeName() const override { return "Image"; }

  std::string sprite;         // a name of the sprite catalogue; empty draws a rectangle
  float fillAmount = 1.0f;    // progress bars: the left part drawn, 0..1
  float cornerRadius = 0.0f;  // rectangles only, canvas units

  // Gives the RectTransform the sprite's natural size, from `info` or else the world's
  // SpriteSizes (100 x 100 when nobody knows the sprite).
  void SetNativeSize(const SpriteInfo* info = nullptr);

  void Draw(DrawList& list, const DrawContext& context) override;
};

}  // namespace engine
