/*
 * Changes a grid of covered and erased cells by whole fills or by round-ended brush strokes. The
 * cells, the running count and the box of changed cells are updated together, so they agree after
 * every call. Stroke adds to the box through Touch, and TakeChanged hands it over and empties it,
 * which leaves room for one consumer only.
 */
#include "engine/scratch/scratch_mask.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

ScratchMask::ScratchMask(int width, int height) { Resize(width, height); }

void ScratchMask::Resize(int width, int height) {
  width_ = std::max(width, kMinSize);
  height_ = std::max(height, kMinSize);
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  erased_ = 0;
  // The whole grid counts as changed, so whoever calls TakeChanged next refreshes everything.
  changed_ = {0, 0, width_, height_};
}

void ScratchMask::Fill(bool erased) {
  std::fill(cells_.begin(), cells_.end(), erased ? 1 : 0);
  erased_ = erased ? cells_.size() : 0;
  changed_ = {0, 0, width_, height_};
}

bool ScratchMask::Stroke(Vec2 a, Vec2 b, float radius, Vec2 cellSize, bool erase) {
  if (radius <= 0.0f || cellSize.x <= 0.0f || cellSize.y <= 0.0f) return false;
  // The cells whose centres can be within reach: the capsule's bounding box, clipped to the grid.
  const auto first = [](float lo, float cell) { return static_cast<int>(std::ceil(lo / cell - 0.5f)); };
  // Cell i has its centre at (i + 0.5) * cell. With cells of 4, a reach from 10 to 20 gives first
  // 2 (centre 10) and last 4 (centre 18).
  const auto last = [](float hi, float cell) { return static_cast<int>(std::floor(hi / cell - 0.5f)); };
  const int x0 = std::max(0, first(std::min(a.x, b.x) - radius, cellSize.x));
  const int x1 = std::min(width_ - 1, last(std::max(a.x, b.x) + radius, cellSize.x));
  const int y0 = std::max(0, first(std::min(a.y, b.y) - radius, cellSize.y));
  const int y1 = std::min(height_ - 1, last(std::max(a.y, b.y) + radius, cellSize.y));
  if (x0 > x1 || y0 > y1) return false;

  const Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float r2 = radius * radius;
  const std::uint8_t value = erase ? 1 : 0;
  bool reached = false;
  int cx0 = width_, cy0 = height_, cx1 = -1, cy1 = -1;
  for (int y = y0; y <= y1; ++y) {
    const float py = (static_cast<float>(y) + 0.5f) * cellSize.y;
    std::uint8_t* row = &cells_[Index(0, y)];
    for (int x = x0; x <= x1; ++x) {
      const float px = (static_cast<float>(x) + 0.5f) * cellSize.x;
      // Distance from the cell centre to the nearest point of the segment.
      float t = len2 > 0.0f ? ((px - a.x) * ab.x + (py - a.y) * ab.y) / len2 : 0.0f;
      // Clamping keeps the nearest point on the segment, which rounds the ends; when a equals b, t
      // is 0 and the stroke is a disc.
      t = std::clamp(t, 0.0f, 1.0f);
      const float dx = px - (a.x + ab.x * t);
      const float dy = py - (a.y + ab.y * t);
      if (dx * dx + dy * dy > r2) continue;
      reached = true;
      // Skipping cells that already have the value keeps the count exact where strokes overlap.
      if (row[x] == value) continue;
      row[x] = value;
      if (erase) {
        ++erased_;
      } else {
        --erased_;
      }
      cx0 = std::min(cx0, x);
      cx1 = std::max(cx1, x);
      cy0 = std::min(cy0, y);
      cy1 = std::max(cy1, y);
    }
  }
  // cx1 is still -1 when no cell changed. The + 1 turns the last changed cell into the box's
  // exclusive end.
  if (cx1 >= 0) Touch(cx0, cy0, cx1 + 1, cy1 + 1);
  return reached;
}

void ScratchMask::Touch(int x0, int y0, int x1, int y1) {
  // An empty box holds zeros, and merging with it would stretch the result to cell (0, 0).
  if (changed_.empty()) {
    changed_ = {x0, y0, x1, y1};
    return;
  }
  changed_ = {std::min(changed_.x0, x0), std::min(changed_.y0, y0), std::max(changed_.x1, x1),
              std::max(changed_.y1, y1)};
}

ScratchMask::Region ScratchMask::TakeChanged() { return std::exchange(changed_, Region{}); }

}  // namespace engine
