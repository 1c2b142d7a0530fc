/*
 * Turns the JSON of effect recipes into SynthRecipe values, checking ranges on the way.
 * ParseEffects walks the entries, ParseRecipe reads one and calls ParseLayer for each of its
 * layers. The nested echo, vibrato and repeat objects get readers of their own, and each reader
 * ends with Finish, so a new field must be read before that call. The first bad field throws, so a
 * partial list is never returned.
 */
#include "engine/audio/effect_recipe.h"

#include "engine/audio/json_fields.h"

namespace engine {
namespace {

using audio_data::Item;
using audio_data::Join;
using audio_data::ObjectReader;

SynthLayer ParseLayer(const Json& j, const std::string& file, const std::string& at, double clipLength) {
  ObjectReader r(j, file, at);
  SynthLayer l;
  // The empty fallback makes "wave" required, and Choice rejects other words, so the last branch
  // below can only mean noise.
  const std::string wave = r.Choice("wave", "", {"sine", "square", "triangle", "saw", "noise"});
  l.wave = wave == "sine"       ? Wave::Sine
           : wave == "square"   ? Wave::Square
           : wave == "triangle" ? Wave::Triangle
           : wave == "saw"      ? Wave::Saw
                                : Wave::Noise;
  if (l.wave == Wave::Noise) {
    l.freq = r.Number("freq", 0.0, 0.0, 22050.0);
  } else {
    l.freq = r.RequiredNumber("freq", 1.0, 20000.0);
  }
  // Falls back to the start pitch, so a layer without "to" holds its pitch. This needs `freq` to
  // be read first.
  l.freqTo = r.Number("to", l.freq, l.wave == Wave::Noise ? 0.0 : 1.0, 20000.0);
  l.linearGlide = r.Choice("glide", "exp", {"exp", "linear"}) == "linear";
  l.start = r.Number("start", 0.0, 0.0, clipLength);
  // The fallback of -1 lies outside the accepted range, so it can only mean that the field was
  // left out; RenderEffect then works out the length.
  l.length = r.Number("length", -1.0, 0.001, 60.0);
  l.attack = r.Number("attack", l.attack, 0.0, 60.0);
  l.decay = r.Number("decay", l.decay, 0.0, 60.0);
  l.sustain = r.Number("sustain", l.sustain, 0.0, 1.0);
  l.release = r.Number("release", l.release, 0.0, 60.0);
  l.gain = r.Number("gain", l.gain, 0.0, 4.0);
  l.pan = r.Number("pan", l.pan, -1.0, 1.0);
  l.duty = r.Number("duty", l.duty, 0.01, 0.99);
  l.lowpass = r.Number("lowpass", 0.0, 20.0, 22050.0);
  l.lowpassTo = r.Number("lowpassTo", l.lowpass, 20.0, 22050.0);
  // RenderPass filters only when `lowpass` is above 0, so a lone "lowpassTo" would have no effect.
  if (r.Has("lowpassTo") && !r.Has("lowpass")) r.Fail("lowpassTo", "a \"lowpass\" to glide from");
  l.highpass = r.Number("highpass", 0.0, 20.0, 22050.0);
  if (const Json* v = r.Get("vibrato")) {
    ObjectReader vr(*v, file, r.PathOf("vibrato"));
    l.vibratoRate = vr.RequiredNumber("rate", 0.1, 100.0);
    l.vibratoDepth = vr.RequiredNumber("depth", 0.0, 12.0);
    vr.Finish();
  }
  if (const Json* v = r.Get("repeat")) {
    ObjectReader rr(*v, file, r.PathOf("repeat"));
    l.repeatTimes = rr.Integer("times", 0, 1, 256);
    // The fallback of 0 never gets past this check.
    if (!rr.Has("times")) rr.Fail("times", "a whole number from 1 to 256 (it is required)");
    l.repeatEvery = rr.RequiredNumber("every", 0.001, 60.0);
    l.repeatPitch = rr.Number("pitch", 0.0, -48.0, 48.0);
    l.repeatGain = rr.Number("gain", 1.0, 0.0, 4.0);
    rr.Finish();
  }
  r.Finish();
  return l;
}

SynthRecipe ParseRecipe(const std::string& name, const Json& j, const std::string& file, const std::string& at) {
  ObjectReader r(j, file, at);
  SynthRecipe recipe;
  recipe.name = name;
  recipe.source = j;
  // Read before the layers, because it is the upper limit of each layer's "start".
  recipe.length = r.RequiredNumber("length", 0.01, 60.0);
  recipe.volume = r.Number("volume", recipe.volume, 0.0, 1.0);
  if (const Json* e = r.Get("echo")) {
    ObjectReader er(*e, file, r.PathOf("echo"));
    recipe.echoDelay = er.RequiredNumber("delay", 0.001, 2.0);
    recipe.echoFeedback = er.RequiredNumber("feedback", 0.0, 0.95);
    er.Finish();
  }
  const Json* layers = r.Get("layers");
  // Fail does not return, so `layers` is a non-empty array from here on.
  if (!layers || !layers->is_array() || layers->empty()) r.Fail("layers", "a non-empty list of layers");
  for (std::size_t i = 0; i < layers->size(); ++i)
    recipe.layers.push_back(ParseLayer((*layers)[i], file, Item(r.PathOf("layers"), i), recipe.length));
  r.Finish();
  return recipe;
}

}  // namespace

std::vector<SynthRecipe> ParseEffects(const Json& effects, const std::string& file, const std::string& at) {
  if (!effects.is_object()) throw DataError(file, at, "an object of effect recipes by clip name");
  std::vector<SynthRecipe> out;
  for (const auto& [name, entry] : effects.items()) out.push_back(ParseRecipe(name, entry, file, Join(at, name)));
  return out;
}

}  // namespace engine
