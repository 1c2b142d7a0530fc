/*
 * Checks the grid that records which cells of a surface have been scratched away. Strokes are
 * given in surface units together with the size of a cell, and their last argument chooses between
 * erasing and painting back. The tests compare the erased fraction with areas worked out by
 * geometry, the running count with a full recount, and the changed region with the cells a small
 * dot must hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/scratch/scratch_mask.h"

namespace engine {
namespace {

// A 400 x 400 surface on a 128 x 128 grid: cells of 3.125 units.
constexpr Vec2 kCell{400.0f / 128.0f, 400.0f / 128.0f};
// One column's share of the grid, about 0.0078: the tolerance for bands whose straight edge may
// gain or lose a column.
constexpr float kOneColumn = 1.0f / 128.0f;
constexpr float kPi = 3.14159265f;

// One parameter set: draw works on a fresh 128 x 128 mask, and expected is the erased fraction
// from 0 to 1. A tolerance of 0 asks for the exact value.
struct Stroke {
  const char* name;
  std::function<void(ScratchMask&)> draw;
  float expected;
  float tolerance;
};

class ScratchMaskStrokes : public ::testing::TestWithParam<Stroke> {};

TEST_P(ScratchMaskStrokes, ErasedFractionOfKnownStrokes) {
  ScratchMask mask(128, 128);
  GetParam().draw(mask);
  EXPECT_NEAR(mask.erasedFraction(), GetParam().expected, GetParam().tolerance);
}

// The band of radius 100 round x = 100 covers x from 0 to 200, which is 64 of 128 columns, or 0.5;
// its ends lie far outside, so their shape doesn't matter. The dot covers 31416 of 160000 square
// units, about 0.196, and must do so on stretched cells too, since the radius is in units and not
// in cells. Each name becomes part of a test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ScratchKnown, ScratchMaskStrokes,
    ::testing::Values(Stroke{"LeftHalfBand",
                             [](ScratchMask& m) {
                               m.Stroke({100, -1000}, {100, 1400}, 100, kCell, true);
                             },
                             0.5f, kOneColumn},
                      Stroke{"SameBandTwiceCountsOnce",
                             [](ScratchMask& m) {
                               m.Stroke({100, -1000}, {100, 1400}, 100, kCell, true);
                               m.Stroke({100, 1400}, {100, -1000}, 100, kCell, true);
                             },
                             0.5f, kOneColumn},
                      Stroke{"Everything",
                             [](ScratchMask& m) {
                               m.Stroke({200, -100}, {200, 500}, 400, kCell, true);
                             },
                             1.0f, 0.0f},
                      Stroke{"Dot",
                             [](ScratchMask& m) {
                               m.Stroke({200, 200}, {200, 200}, 100, kCell, true);
                             },
                             kPi * 100 * 100 / (400 * 400), 0.005f},
                      Stroke{"DotOnStretchedCells",
                             [](ScratchMask& m) {
                               m.Resize(64, 128);  // cells twice as wide as they are high
                               m.Stroke({200, 200}, {200, 200}, 100, {400.0f / 64.0f, 400.0f / 128.0f}, true);
                             },
                             kPi * 100 * 100 / (400 * 400), 0.01f},
                      Stroke{"PaintedBackOverTheLeftHalf",
                             [](ScratchMask& m) {
                               m.Fill(true);
                               m.Stroke({100, -1000}, {100, 1400}, 100, kCell, false);
                             },
                             0.5f, kOneColumn},
                      Stroke{"OutsideTheGrid",
                             [](ScratchMask& m) {
                               m.Stroke({-500, -500}, {-450, -500}, 20, kCell, true);
                             },
                             0.0f, 0.0f}),
    [](const auto& p) { return std::string(p.param.name); });

// Every third stroke, starting with the first, paints back, so cells change in both directions.
// Positions run from -50 to 450 on a 400 x 300 surface, so strokes also cross the border or miss
// the grid.
TEST(ScratchMask, RunningCountMatchesAFullCountAfterMixedStrokes) {
  ScratchMask mask(96, 80);
  const Vec2 cell{400.0f / 96.0f, 300.0f / 80.0f};
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-50.0f, 450.0f), radius(1.0f, 60.0f);
  for (int i = 0; i < 300; ++i) {
    mask.Stroke({pos(rng), pos(rng)}, {pos(rng), pos(rng)}, radius(rng), cell, i % 3 != 0);
    std::size_t counted = 0;
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x) counted += mask.erased(x, y) ? 1 : 0;
    // Stops at the first difference, because later counts would carry the same error along.
    ASSERT_EQ(mask.erasedCount(), counted) << "after stroke " << i;
  }
}

TEST(ScratchMask, StrokeReportsWhetherItReachedTheGrid) {
  ScratchMask mask;
  // The brush reaches only to -30 + 20 = -10 here; in the next stroke it reaches x = 10, over the
  // first columns.
  EXPECT_FALSE(mask.Stroke({-100, 50}, {-30, 50}, 20, kCell, true));
  EXPECT_TRUE(mask.Stroke({-100, 50}, {-10, 50}, 20, kCell, true)) << "the brush's edge is over the grid";
  const float progress = mask.erasedFraction();
  EXPECT_TRUE(mask.Stroke({-100, 50}, {-10, 50}, 20, kCell, true)) << "rubbing erased cells still scratches";
  EXPECT_EQ(mask.erasedFraction(), progress);
}

TEST(ScratchMask, ChangedRegionCoversExactlyTheChangedCells) {
  ScratchMask mask(128, 128);
  // Drops whatever a new mask already reports as changed, so that the region below comes from the
  // stroke alone.
  mask.TakeChanged();
  // Centres at 7.8 and 10.9 are within 4 of 10; those at 4.7 and 14.1 are not.
  mask.Stroke({10, 10}, {10, 10}, 4, kCell, true);
  const ScratchMask::Region r = mask.TakeChanged();
  // x1 and y1 are one past the last cell: cells 2 and 3 changed on each axis, which makes the four
  // erased cells below.
  EXPECT_EQ(r.x0, 2);
  EXPECT_EQ(r.y0, 2);
  EXPECT_EQ(r.x1, 4);
  EXPECT_EQ(r.y1, 4);
  EXPECT_EQ(mask.erasedCount(), 4u);
  EXPECT_TRUE(mask.TakeChanged().empty());
  mask.Stroke({10, 10}, {10, 10}, 4, kCell, true);
  EXPECT_TRUE(mask.TakeChanged().empty()) << "nothing changed the second time";
}

// Each side is raised to 64 on its own: 10 becomes 64, while 200 stays and the grid is not made
// square.
TEST(ScratchMask, GridIsAtLeast64Square) {
  ScratchMask mask(10, 200);
  EXPECT_EQ(mask.width(), 64);
  EXPECT_EQ(mask.height(), 200);
}

}  // namespace
}  // namespace engine
