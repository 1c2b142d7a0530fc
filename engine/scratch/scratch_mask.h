#pragma once
// The grid behind a scratch surface: one cell per small square of the image, each either still
// covered or erased. Strokes change cells and keep a running count, so the erased fraction is
// exact at any time without a scan. Cell (0, 0) is the bottom-left one; rows go up.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ScratchMask {
 public:
  static constexpr int kMinSize = 64;

  // Sizes below kMinSize are raised to it. Every cell starts covered.
  explicit ScratchMask(int width = 128, int height = 128);
  // A new grid of this size, all covered.
  void Resize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool erased(int x, int y) const { return cells_[Index(x, y)] != 0; }
  std::size_t erasedCount() const { return erased_; }
  // 0 (all covered) .. 1 (all erased).
  float erasedFraction() const { return static_cast<float>(erased_) / static_cast<float>(cells_.size()); }

  // Sets every cell whose centre lies within `radius` of the segment a-b to erased (erase) or
  // covered (!erase). Points and radius are in the surface's own units, measured from its
  // bottom-left corner; `cellSize` is the size of one cell in those units. Returns whether the
  // brush reached the grid at all (whether or not a cell changed).
  bool Stroke(Vec2 a, Vec2 b, float radius, Vec2 cellSize, bool erase);
  // Every cell erased (true) or covered (false).
  void Fill(bool erased);

  // The cells changed since the last call, as a box [x0, x1) x [y0, y1); empty when none.
  struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  Region TakeChanged();

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  void Touch(int x0, int y0, int x1, int y1);

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> cells_;  // 1 = erased
  std::size_t erased_ = 0;
  Region changed_;
};

}  // namespace engine
