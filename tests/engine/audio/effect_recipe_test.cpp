/*
 * Checks that effect recipes written as JSON are parsed strictly and rendered to clips with the
 * right length, pitch, loudness, panning and timing. Most tests pass a one-effect JSON text
 * through Recipe and RenderEffect, then measure the samples with Peak, Rms or Crossings instead of
 * comparing them with stored audio. The last test feeds faulty recipes to the parser and looks at
 * the error text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/effect_recipe.h"

namespace engine {
namespace {

// The JSON must hold exactly one named effect. An empty result is reported by the expectation and
// then makes at(0) throw, so no test goes on with a missing recipe.
SynthRecipe Recipe(const char* json) {
  auto recipes = ParseEffects(Json::parse(json), "bank.json", "effects");
  EXPECT_EQ(recipes.size(), 1u);
  return recipes.at(0);
}

double Peak(const AudioClip& clip) {
  double peak = 0.0;
  for (std::int64_t i = 0; i < clip.frames(); ++i)
    for (int c = 0; c < 2; ++c) peak = std::max(peak, static_cast<double>(std::abs(clip.Sample(i, c))));
  return peak;
}

// Times are in seconds. The end is held to the clip's length, but `from` must lie before both `to`
// and the clip's end, because the sum is divided by the number of frames in the window.
double Rms(const AudioClip& clip, double from, double to, int channel = 0) {
  const auto a = static_cast<std::int64_t>(from * clip.rate());
  const auto b = std::min(clip.frames(), static_cast<std::int64_t>(to * clip.rate()));
  double sum = 0.0;
  for (std::int64_t i = a; i < b; ++i) sum += clip.Sample(i, channel) * clip.Sample(i, channel);
  return std::sqrt(sum / static_cast<double>(b - a));
}

// Upward zero crossings of the left channel between two times: the pitch, roughly.
int Crossings(const AudioClip& clip, double from, double to) {
  // Each cycle crosses upward once, so the count is close to frequency times duration. The loop
  // starts one frame late so that i - 1 stays inside the window; `to` is not clamped and must not
  // pass the clip's end.
  int n = 0;
  for (auto i = static_cast<std::int64_t>(from * clip.rate()) + 1; i < static_cast<std::int64_t>(to * clip.rate()); ++i)
    if (clip.Sample(i - 1, 0) < 0.0f && clip.Sample(i, 0) >= 0.0f) ++n;
  return n;
}

TEST(AudioEffects, AToneHasItsLengthPitchAndPeakVolume) {
  const auto clip = RenderEffect(Recipe(R"({"tone": {"length": 0.5, "volume": 0.5, "layers": [
      {"wave": "sine", "freq": 441, "release": 0}]}})"));
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->frames(), 22050);
  EXPECT_NEAR(Peak(*clip), 0.5, 1e-3);
  EXPECT_NEAR(Crossings(*clip, 0.1, 0.4), 132, 1);  // 441 Hz for 0.3 s
}

TEST(AudioEffects, APitchGlideEndsWhereItIsTold) {
  const auto clip = RenderEffect(Recipe(R"({"glide": {"length": 1.0, "layers": [
      {"wave": "triangle", "freq": 200, "to": 800, "release": 0}]}})"));
  // An exponential glide: at the start near 200 Hz, at the end near 800 Hz.
  EXPECT_NEAR(Crossings(*clip, 0.0, 0.1), 21, 3);
  EXPECT_NEAR(Crossings(*clip, 0.9, 1.0), 78, 4);
}

TEST(AudioEffects, RepeatsStartAtTheirIntervalsWithSilenceBetween) {
  const auto clip = RenderEffect(Recipe(R"({"steps": {"length": 0.3, "layers": [
      {"wave": "square", "freq": 300, "length": 0.03, "attack": 0.001, "release": 0.005,
       "repeat": {"times": 3, "every": 0.1}}]}})"));
  for (double at : {0.0, 0.1, 0.2}) {
    SCOPED_TRACE(at);
    // The loud window, 5 to 25 ms, lies after the attack and inside the 30 ms burst. The quiet one
    // starts at 40 ms, past the burst even if its 5 ms release were added at the end.
    EXPECT_GT(Rms(*clip, at + 0.005, at + 0.025), 0.2);
    EXPECT_LT(Rms(*clip, at + 0.04, at + 0.09), 1e-3);
  }
}

TEST(AudioEffects, PanningHardLeftSilencesTheRightChannel) {
  const auto clip = RenderEffect(Recipe(R"({"left": {"length": 0.2, "layers": [
      {"wave": "saw", "freq": 330, "pan": -1}]}})"));
  EXPECT_GT(Rms(*clip, 0.05, 0.15, 0), 0.1);
  // Channel 0 is left and channel 1 right. The window keeps away from both ends of the clip, where
  // the envelope could lower the level.
  EXPECT_LT(Rms(*clip, 0.05, 0.15, 1), 1e-4);
}

TEST(AudioEffects, NoiseIsTheSameOnEveryRender) {
  const auto recipe = Recipe(R"({"hiss": {"length": 0.2, "layers": [{"wave": "noise", "lowpass": 2000}]}})");
  const auto a = RenderEffect(recipe);
  const auto b = RenderEffect(recipe);
  // Without this check two silent clips would pass as equal.
  EXPECT_GT(Rms(*a, 0.0, 0.2), 0.05);
  EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
}

TEST(AudioEffects, ABadRecipeNamesTheFileTheFieldAndWhatWasExpected) {
  struct Case {
    const char* recipe;
    const char* message;
  };
  const Case cases[] = {
      {R"({"layers": [{"wave": "sine", "freq": 440}]})",
       "bank.json: at effects.x.length: expected a number from 0.01 to 60 (it is required)"},
      {R"({"length": 0.1, "layers": [{"wave": "sin", "freq": 440}]})",
       "bank.json: at effects.x.layers[0].wave: expected one of sine, square, triangle, saw, noise"},
      {R"({"length": 0.1, "layers": [{"wave": "sine"}]})", "at effects.x.layers[0].freq: expected a number"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 440, "attack": -1}]})",
       "at effects.x.layers[0].attack: expected a number from 0 to 60"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 440, "decai": 0.1}]})",
       "at effects.x.layers[0].decai: expected one of the fields"},
      {R"({"length": 0.1, "layers": []})", "at effects.x.layers: expected a non-empty list of layers"},
      {R"({"length": 0.1, "layers": [{"wave": "sine", "freq": 440, "repeat": {"times": 2}}]})",
       "at effects.x.layers[0].repeat.every: expected a number"},
      {R"({"length": 0.1, "echo": {"delay": 0.1, "feedback": 1.5}, "layers": [{"wave": "sine", "freq": 440}]})",
       "at effects.x.echo.feedback: expected a number from 0 to 0.95"},
      {R"("loud")", "at effects.x: expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    try {
      // Each recipe is wrapped under the name x, which is where the paths starting with effects.x
      // come from. An exception of another type is not caught here and fails the test.
      ParseEffects(Json{{"x", Json::parse(c.recipe)}}, "bank.json", "effects");
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
