/*
 * Asks the source for a sprite's size, falling back to kDefaultSize.
 */
#include "engine/ui/sprite_info.h"

namespace engine {

Vec2 SpriteSizes::NaturalSize(std::string_view sprite) const {
  if (source_)
    if (auto size = source_->NaturalSize(sprite)) return *size;
  return kDefaultSize;
}

}  // namespace engine
