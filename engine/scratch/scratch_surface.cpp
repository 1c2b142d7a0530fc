/*
 * Rubs a sprite away, or paints it back, under the pointer or a tracked object, and draws what is
 * left. Update joins this frame's brush point to the last one, and Scratch passes the segment to
 * the mask; if the brush reached the grid, UpdateProgress publishes the erased fraction. Draw
 * works apart from that: RefreshPixels takes the mask's changed box and rewrites just those
 * pixels, or all of them when rebuild_ is set.
 */
#include "engine/scratch/scratch_surface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/units.h"
#include "engine/core/world.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/scratch/sprite_raster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_space.h"

namespace engine {

namespace {
// A sprite is drawn at its rectangle's size in canvas units, but never finer than the grid nor
// larger than this.
constexpr int kLargestRaster = 512;
}  // namespace

// The resolution goes through a setter because the mask has to be resized with it; the others are
// written straight to their members.
void ScratchSurface::Describe(ComponentFields<ScratchSurface>& f) {
  DescribeGraphic(f);
  f.Add("sprite", &ScratchSurface::sprite)
      .Add("painting", &ScratchSurface::painting)
      .Add("brushRadius", &ScratchSurface::brushRadius)
      .Add("heightOffset", &ScratchSurface::heightOffset)
      .Add("inputEnabled", &ScratchSurface::inputEnabled)
      .Add("scratchSound", &ScratchSurface::scratchSound)
      .AddSetter("resolution", &ScratchSurface::SetResolutionField, Vec2{128.0f, 128.0f})
      .Add("trackedObject", &ScratchSurface::tracked_);
}

// Existing scratches are lost. The pixel buffer's size can depend on the grid, hence the rebuild.
void ScratchSurface::SetResolution(int width, int height) {
  mask_.Resize(width, height);
  rebuild_ = true;
}

void ScratchSurface::UpdateProgress() {
  progress_ = mask_.erasedFraction();
  if (!scratchSound) return;
  // The flag asks for one sound. It is cleared before the callback runs, so the callback may set
  // it again.
  scratchSound = false;
  if (onScratchSound) onScratchSound();
}

// Like ResetMask, this changes the mask alone; progress_ follows at the next UpdateProgress.
void ScratchSurface::FillInstantly() { mask_.Fill(true); }

void ScratchSurface::ResetMask() { mask_.Fill(false); }

bool ScratchSurface::Scratch(Vec2 localFrom, Vec2 localTo) {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  const CanvasRect r = rt->rect();
  // An empty rectangle would give cells of no size.
  if (r.w <= 0.0f || r.h <= 0.0f) return false;
  const Vec2 corner{r.x, r.y};
  // The mask measures from its bottom-left corner, so the rectangle's corner is subtracted from
  // the points. A rectangle 256 wide over 128 cells gives cells 2 units wide.
  const Vec2 cell{r.w / static_cast<float>(width()), r.h / static_cast<float>(height())};
  return mask_.Stroke(localFrom - corner, localTo - corner, brushRadius, cell, !painting);
}

void ScratchSurface::Update() {
  const Input* input = world().FindService<Input>();
  if (!inputEnabled || !input || !input->GetMouseButton(0)) {
    // Forgetting the point ends the stroke; otherwise the next press would draw a line from where
    // the last one stopped.
    lastPoint_.reset();
    return;
  }
  const std::optional<Vec2> at = BrushPoint();
  if (!at) return;
  // The first frame of a press has no earlier point and makes a single dab. Later frames draw a
  // segment, so fast movement leaves no gaps.
  const Vec2 from = lastPoint_.value_or(*at);
  lastPoint_ = at;
  if (Scratch(from, *at)) UpdateProgress();
}

std::optional<Vec2> ScratchSurface::BrushPoint() const {
  const World& w = world();
  Vec2 px;
  // A tracked object takes the pointer's place as the brush, though Update still requires the
  // button to be held.
  if (const GameObject* tool = tracked_.Get()) {
    px = CanvasPointToScreen(&w, WorldToCanvasMap(&w).Apply(tool->position()));
    const Screen* screen = w.FindService<Screen>();
    const float screenHeight = screen ? static_cast<float>(screen->height()) : units::kCanvasHeight;
    // The offset is a fraction of the screen's height: 0.1 on a screen 1920 high adds 192 pixels.
    px.y += heightOffset * screenHeight;
  } else if (const Input* input = w.FindService<Input>()) {
    px = input->pointerPosition();
  } else {
    return std::nullopt;
  }
  return ScreenToLocal(gameObject(), px);
}

void ScratchSurface::Draw(DrawList& list, const DrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const CanvasRect r = rt->rect();
  // Done before the alpha test, so mask changes are taken up even while the surface is fully
  // transparent.
  RefreshPixels(r);
  DrawCommand cmd = context.Quad(r, color);
  if (cmd.color.a <= 0.0f) return;
  cmd.kind = DrawCommand::Kind::Pixels;
  cmd.pixels = pixels_;
  list.commands.push_back(std::move(cmd));
}

void ScratchSurface::RefreshPixels(const CanvasRect& rect) {
  const SpriteRasters* rasters = gameObject().world() ? gameObject().world()->FindService<SpriteRasters>() : nullptr;
  const SpriteRaster* source = rasters ? rasters->source() : nullptr;
  // The rectangle's size is not compared: resizing it alone keeps the current raster.
  if (sprite != baseSprite_ || source != baseSource_ || rebuild_) {
    base_.reset();
    if (!sprite.empty() && source) {
      // With a grid 128 wide, a rectangle of 100 gives 128 pixels, 300 gives 300 and 900 gives
      // 512. A grid finer than 512 overrides the limit.
      const int bw = std::max(width(), std::min(kLargestRaster, static_cast<int>(std::lround(rect.w))));
      const int bh = std::max(height(), std::min(kLargestRaster, static_cast<int>(std::lround(rect.h))));
      base_ = source->Rasterize(sprite, bw, bh);
      // The loop below indexes the raster by these dimensions, so one of any other size is
      // dropped.
      if (base_ && (base_->width != bw || base_->height != bh ||
                    base_->rgba.size() != static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4))
        base_.reset();
    }
    // Remembered even when rasterising failed, so the attempt is not repeated on every draw.
    baseSprite_ = sprite;
    baseSource_ = source;
    rebuild_ = true;
  }

  const int bw = base_ ? base_->width : width();
  const int bh = base_ ? base_->height : height();
  // Taken even when everything is rebuilt, so the next draw does not repeat the same cells.
  ScratchMask::Region cells = mask_.TakeChanged();
  int x0 = 0, y0 = 0, x1 = bw, y1 = bh;
  if (rebuild_ || !pixels_) {
    // The number carries on from the old buffer, so a replacement does not repeat its version.
    const std::uint64_t version = pixels_ ? pixels_->version + 1 : 1;
    pixels_ = std::make_shared<PixelBuffer>();
    pixels_->width = bw;
    pixels_->height = bh;
    pixels_->rgba.resize(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4);
    pixels_->version = version;
    rebuild_ = false;
  } else {
    if (cells.empty()) return;
    // The pixels whose cells changed: pixel p shows cell p * cells / pixels.
    const int w = width(), h = height();
    // Rounding up finds the first pixel that shows a cell. With 128 cells over 300 pixels, cell 10
    // alone gives x0 = 24 and x1 = 26: pixels 24 and 25 show it, and 26 already shows cell 11.
    x0 = (cells.x0 * bw + w - 1) / w;
    x1 = (cells.x1 * bw + w - 1) / w;
    y0 = (cells.y0 * bh + h - 1) / h;
    y1 = (cells.y1 * bh + h - 1) / h;
    ++pixels_->version;
  }

  std::uint8_t* out = pixels_->rgba.data();
  const std::uint8_t* in = base_ ? base_->rgba.data() : nullptr;
  for (int y = y0; y < y1; ++y) {
    const int cy = y * height() / bh;
    // Mask rows go up and buffer rows go down: with 128 rows, y = 0 is written to row 127.
    const std::size_t row = static_cast<std::size_t>(bh - 1 - y) * static_cast<std::size_t>(bw);  // rows top down
    for (int x = x0; x < x1; ++x) {
      const bool gone = mask_.erased(x * width() / bw, cy);
      const std::size_t i = (row + static_cast<std::size_t>(x)) * 4;
      if (in) {
        out[i] = in[i];
        out[i + 1] = in[i + 1];
        out[i + 2] = in[i + 2];
        // Only alpha is cleared, and base_ stays whole, so painting a cell back restores the
        // sprite's own alpha.
        out[i + 3] = gone ? 0 : in[i + 3];
      } else {
        // Without a raster the cover is plain opaque white.
        out[i] = out[i + 1] = out[i + 2] = 255;
        out[i + 3] = gone ? 0 : 255;
      }
    }
  }
}

}  // namespace engine
