#pragma once
// What the UI needs to know of a sprite without drawing it: its natural size in canvas units.
// The renderer's sprite catalogue implements SpriteInfo and hands it to the world's SpriteSizes;
// without one (headless tests) every sprite is 100 x 100.
#include <optional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

class SpriteInfo {
 public:
  virtual ~SpriteInfo() = default;
  // The natural size of a sprite; empty when the catalogue has no such sprite.
  virtual std::optional<Vec2> NaturalSize(std::string_view sprite) const = 0;
};

class SpriteSizes final : public WorldService {
 public:
  static constexpr Vec2 kDefaultSize{100.0f, 100.0f};

  // Not owned: the source must outlive its use here, or be unset (null) before it goes.
  void SetSource(const SpriteInfo* source) { source_ = source; }
  const SpriteInfo* source() const { return source_; }
  Vec2 NaturalSize(std::string_view sprite) const;

 private:
  const SpriteInfo* source_ = nullptr;
};

}  // namespace engine
