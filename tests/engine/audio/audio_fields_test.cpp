/*
 * Reads the fields of an audio source from JSON and checks the values, the listed defaults and the
 * error texts. Bind stands in for the prefab loader: it looks up each field by name and lets the
 * field's own reader set the source. Clip names are resolved through a library that the test puts
 * into the context first.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "tests/engine/audio/audio_fixture.h"

namespace engine {
namespace {

// Binds the fields of a data-file entry the way the prefab loader does.
void Bind(AudioSource& source, const Json& fields, BindContext& ctx) {
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  const ComponentType* type = registry.Find("AudioSource");
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_NE(type, nullptr);
  for (const auto& [name, value] : fields.items()) {
    const FieldInfo* field = type->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    // This path is what an error reports, as in "components.AudioSource.clip".
    field->read(source, value, ctx, "components.AudioSource." + name);
  }
  // Runs what the readers put off, so that the source is complete when Bind returns.
  ctx.RunDeferred();
}

class AudioFields : public ::testing::Test {
 protected:
  // The library holds this one clip, so "musicHom" in the error cases is a near miss and not a
  // match.
  AudioFields() { library.Add(testing::ClipOfSeconds("musicHome", 0.25)); }
  ClipLibrary library;
};

TEST_F(AudioFields, ADataFileNamesTheClipAndSetsVolumeAndLoop) {
  BindContext ctx("Boot.json", nullptr);
  ctx.Set(&library);
  AudioSource source;
  Bind(source, Json::parse(R"({"clip": "musicHome", "volume": 0.5, "loop": true, "playOnAwake": true})"), ctx);
  EXPECT_EQ(source.clip(), library.Find("musicHome"));
  EXPECT_FLOAT_EQ(source.volume(), 0.5f);
  EXPECT_TRUE(source.loop());
  EXPECT_TRUE(source.playOnAwake);

  // Binds the same source again, so null has a clip to clear.
  Bind(source, Json::parse(R"({"clip": null})"), ctx);
  EXPECT_EQ(source.clip(), nullptr);
}

TEST_F(AudioFields, TheDefaultsAreListedForTools) {
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  const ComponentType* type = registry.Find("AudioSource");
  ASSERT_NE(type, nullptr);
  // A default-made Json is null, which is how "no clip" is listed.
  EXPECT_EQ(type->FindField("clip")->defaultValue, Json());
  EXPECT_EQ(type->FindField("volume")->defaultValue, 1.0);
  EXPECT_EQ(type->FindField("loop")->defaultValue, false);
}

TEST_F(AudioFields, BadClipReferencesNameTheFileThePathAndTheProblem) {
  struct Case {
    const char* json;
    bool withLibrary;
    const char* message;
  };
  // Three different faults: a name the library lacks, a value that is not text, and a good name
  // with no library in the context.
  const Case cases[] = {
      {R"({"clip": "musicHom"})", true,
       "Boot.json: at components.AudioSource.clip: expected a clip of the sound bank, found no \"musicHom\""},
      {R"({"clip": 3})", true, "Boot.json: at components.AudioSource.clip: expected a clip name"},
      {R"({"clip": "musicHome"})", false, "no clip library was given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    BindContext ctx("Boot.json", nullptr);
    if (c.withLibrary) ctx.Set(&library);
    AudioSource source;
    try {
      Bind(source, Json::parse(c.json), ctx);
      // Lets the loop go on, so one missing error does not hide the other cases.
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
