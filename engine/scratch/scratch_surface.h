#pragma once
// A scratch card over an image: a mask of cells on the object's RectTransform that strokes erase
// (erase mode: the image becomes see-through) or cover again (painting mode: strokes paint the
// image back). While the primary pointer is held and input is enabled, every Update scratches
// from last frame's point to this frame's: the screen position of the tracked object raised by
// `heightOffset` of the screen height (the tool's tip, not the finger), or the pointer itself
// when nothing is tracked.
//
// Progress is the erased fraction, exact over the grid. It is recomputed (from the running count)
// after each frame the brush reached the surface and on UpdateProgress(); a recompute that finds
// `scratchSound` set clears it and calls onScratchSound, which the game connects to its sound
// player to loop the surface's scratch clip. The game sets the flag again when a stroke ends, so
// each stroke starts the loop once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/scratch/scratch_mask.h"
#include "engine/ui/graphic.h"

namespace engine {

class SpriteRaster;

class ScratchSurface final : public Graphic {
 public:
  // Data files: color, raycastTarget, sprite, painting, brushRadius, heightOffset, inputEnabled,
  // scratchSound, resolution ([w, h]), trackedObject (a path).
  static void Describe(ComponentFields<ScratchSurface>& f);
  std::string_view TypeName() const override { return "ScratchSurface"; }

  std::string sprite;         // the image under the mask; empty: a sheet of `color`
  bool painting = false;      // strokes paint the image back instead of erasing it
  float brushRadius = 40.0f;  // local units (canvas units on a canvas)
  float heightOffset = 0.1f;  // how far above the tracked object it scratches, in screen heights
  bool inputEnabled = true;   // scratch while the pointer is held
  bool scratchSound = true;   // set at creation; see above
  std::function<void()> onScratchSound;

  // A new grid (at least 64 x 64 cells), all covered; the progress reads 0 after the next update.
  void SetResolution(int width, int height);
  int width() const { return mask_.width(); }
  int height() const { return mask_.height(); }
  const ScratchMask& mask() const { return mask_; }

  void SetTrackedObject(GameObject* object) { tracked_ = object; }
  GameObject* trackedObject() const { return tracked_.Get(); }

  // The erased fraction as of the last recompute.
  float Progress() const { return progress_; }
  void UpdateProgress();
  // Everything erased at once; the progress follows on the next recompute.
  void FillInstantly();
  // Everything covered again.
  void ResetMask();
  // One stroke in the object's local space, as the pointer makes them; returns whether it reached
  // the surface. Does not recompute the progress.
  bool Scratch(Vec2 localFrom, Vec2 localTo);

  void Draw(DrawList& list, const DrawContext& context) override;

 protected:
  void Update() override;
  void OnDisable() override { lastPoint_.reset(); }

 private:
  void SetResolutionField(Vec2 size) { SetResolution(static_cast<int>(size.x), static_cast<int>(size.y)); }
  // Where the brush is now, in local space; empty when nothing can say.
  std::optional<Vec2> BrushPoint() const;
  void RefreshPixels(const CanvasRect& rect);

  ScratchMask mask_;
  float progress_ = 0.0f;
  Handle<GameObject> tracked_;
  std::optional<Vec2> lastPoint_;  // local space, while a stroke goes on

  // What is drawn: the sprite's pixels with the erased cells cut out.
  std::shared_ptr<PixelBuffer> pixels_;
  std::optional<PixelBuffer> base_;  // the sprite's pixels, when a raster source gave them
  std::string baseSprite_;
  const SpriteRaster* baseSource_ = nullptr;
  bool rebuild_ = true;
};

}  // namespace engine
