/*
 * Checks the skeleton parser both ways: broken text must raise a DataError naming the file and the
 * exact place, and good text must become SkeletonData with names resolved to indices. The bad
 * cases are small patches merged over one valid base. The shared-rig tests build a rig and a
 * motion library in memory, pass both to the parser through SkeletonSources and parse a character
 * on top. Library keys that do not fit the character are skipped, while mistakes in the
 * character's own text still raise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/json_reader.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_loader.h"
#include "tests/engine/anim/anim_fixtures.h"

namespace engine {
namespace {

// A small valid file, and the one thing each bad case changes in it.
const char* kBase = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "face", "bone": "root", "attachment": "open"}],
  "skins": {"default": {"face": {"open": {}, "closed": {}}}},
  "animations": {"a": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 5}]}}}}
})";

// Both steps get the same file name, so syntax errors and content errors report it alike. The
// default sources are empty, with no rig lookup and no motion library, which the cases "rig nobody
// knows" and "motion without a library" depend on.
SkeletonData Parse(const std::string& text, const SkeletonSources& sources = {}) {
  return ParseSkeleton(ParseJsonText(text, "bad.json"), "bad.json", sources);
}

struct BadFile {
  const char* what;
  const char* patch;  // JSON merge patch over kBase
  // Where the error must point, as a JSON pointer with list positions counted from 0. A missing
  // field is reported at the path it would have had, as in "colour key without colour".
  const char* path;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile;
// a failing case then prints its description instead of raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class AnimBadSkeleton : public ::testing::TestWithParam<BadFile> {};

TEST_P(AnimBadSkeleton, NamesTheFileThePathAndWhatWasExpected) {
  const BadFile c = GetParam();
  Json json = Json::parse(kBase);
  // A merge patch joins objects key by key but replaces lists whole. A patch of "bones" can
  // therefore drop "arm" while the base animation still keys it, so such cases also need bone
  // errors to be raised before animations are checked.
  json.merge_patch(Json::parse(c.patch));
  try {
    Parse(json.dump());
    FAIL() << c.what << ": loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    EXPECT_EQ(e.jsonPath(), c.path) << c.what << ": " << e.what();
    EXPECT_FALSE(e.expected().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Anim, AnimBadSkeleton,
    ::testing::Values(
        BadFile{"no bones", R"({"bones": []})", "/bones"},
        BadFile{"misspelt field", R"({"bones": [{"name": "root", "lenght": 3}]})", "/bones/0/lenght"},
        BadFile{"unknown parent", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "rot"}]})",
                "/bones/1/parent"},
        BadFile{"parent listed later", R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
                "/bones/0/parent"},
        BadFile{"bone twice", R"({"bones": [{"name": "root"}, {"name": "root"}]})", "/bones/1/name"},
        BadFile{"number as text", R"({"bones": [{"name": "root", "x": "3"}]})", "/bones/0/x"},
        BadFile{"slot on no bone", R"({"slots": [{"name": "face", "bone": "nose"}]})", "/slots/0/bone"},
        BadFile{"setup attachment no skin has",
                R"({"slots": [{"name": "face", "bone": "root", "attachment": "wink"}]})", "/slots/0/attachment"},
        BadFile{"skin for no slot", R"({"skins": {"default": {"nose": {"red": {}}}}})", "/skins/default/nose"},
        BadFile{"bad colour", R"({"slots": [{"name": "face", "bone": "root", "color": "red"}]})", "/slots/0/color"},
        BadFile{"keys for no bone", R"({"animations": {"a": {"bones": {"tail": {"rotate": [{"angle": 1}]}}}}})",
                "/animations/a/bones/tail"},
        BadFile{"time going back",
                R"({"animations": {"a": {"bones": {"arm": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
                "/animations/a/bones/arm/rotate/1/time"},
        BadFile{"unknown curve", R"({"animations": {"a": {"bones": {"arm": {"rotate": [{"curve": "bouncy"}]}}}}})",
                "/animations/a/bones/arm/rotate/0/curve"},
        BadFile{"no keys", R"({"animations": {"a": {"bones": {"arm": {"scale": []}}}}})",
                "/animations/a/bones/arm/scale"},
        BadFile{"attachment no skin has",
                R"({"animations": {"a": {"slots": {"face": {"attachment": [{"name": "wink"}]}}}}})",
                "/animations/a/slots/face/attachment/0/name"},
        BadFile{"colour key without colour", R"({"animations": {"a": {"slots": {"face": {"color": [{"time": 0}]}}}}})",
                "/animations/a/slots/face/color/0/color"},
        BadFile{"motion without a library", R"({"animations": {"a": {"motion": "idle"}}})", "/animations/a/motion"},
        BadFile{"face without a motion", R"({"animations": {"a": {"face": {"face": "open"}}}})", "/animations/a/face"},
        BadFile{"negative duration", R"({"animations": {"a": {"duration": -1}}})", "/animations/a/duration"},
        BadFile{"rig nobody knows", R"({"rig": "standard"})", "/rig"}),
    [](const auto& p) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "no bones" becomes no_bones.
      // They must also be unique, so descriptions have to differ in more than punctuation. The
      // cast is needed because isalnum is undefined for a negative char.
      for (const char* c = p.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(AnimSkeletonFile, BadJsonSaysWhereTheTextBroke) {
  try {
    Parse("{\"bones\": [\n  {\"name\": \"root\",}\n]}");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.jsonPath(), "/");
    EXPECT_NE(e.expected().find("line 2"), std::string::npos) << e.expected();
  }
}

TEST(AnimSkeletonFile, ReadsTheWholeFile) {
  const auto data = testing::TinySkeleton();
  ASSERT_EQ(data->bones.size(), 3u);
  EXPECT_EQ(data->bones[2].parent, 1);
  EXPECT_EQ(data->bones[1].position, (Vec2{100.0f, 0.0f}));
  EXPECT_FLOAT_EQ(data->bones[1].length, 50.0f);
  ASSERT_EQ(data->slots.size(), 2u);
  EXPECT_EQ(data->slots[1].attachmentNames, (std::vector<std::string>{"closed", "open"}));
  // The setup attachment is stored as an index into attachmentNames, here 1 for "open". A slot
  // without one holds -1, so the cast is valid only when there is an attachment.
  EXPECT_EQ(data->slots[1].attachmentNames[static_cast<std::size_t>(data->slots[1].attachment)], "open");
  const AttachmentData* arm = data->FindSkin("default")->Find(0, 0);
  ASSERT_NE(arm, nullptr);
  EXPECT_EQ(arm->sprite, "Tiny/arm");
  EXPECT_EQ(arm->size, (Vec2{50.0f, 10.0f}));
  EXPECT_EQ(data->FindSkin("default")->Find(1, 0)->sprite, "closed") << "the sprite defaults to the name";
  EXPECT_FLOAT_EQ(data->FindAnimation("hide")->duration, 0.5f);
}

// A rig of three bones and two slots, and a library with two motions for it.
class AnimSharedRig : public ::testing::Test {
 protected:
  // The "nod" motion keys a bone "tail" and an attachment "sleepy" that neither the rig nor
  // Character provides; the tests below rely on both being absent.
  AnimSharedRig() {
    rig = std::make_shared<SkeletonData>(ParseSkeleton(Json::parse(R"({
      "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 100}, {"name": "head", "parent": "body", "y": 80}],
      "slots": [{"name": "body", "bone": "body", "attachment": "body"}, {"name": "eyes", "bone": "head", "attachment": "open"}]
    })"),
                                                       "rig.json"));
    motions = std::make_shared<MotionLibrary>(MotionLibrary::Parse(Json::parse(R"({"motions": {
      "nod": {"duration": 2, "bones": {
        "head": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 40}]},
        "tail": {"rotate": [{"time": 0, "angle": 30}]}
      }, "slots": {"eyes": {"attachment": [{"time": 1, "name": "sleepy"}]}}},
      "hop": {"duration": 1, "bones": {"root": {"translate": [{"time": 0}, {"time": 1, "y": 50}]}}}
    }})"),
                                                                   "motions.json"));
    sources.rig = [this](const std::string& name) { return name == "rig" ? rig : nullptr; };
    sources.motions = motions;
  }
  // The rig names attachments but has no skins, so the default skin here supplies "body", "open"
  // and "shut". The extra text is merged in before parsing, so it can add to the skin as well as
  // bring bones, slots and animations.
  SkeletonData Character(const std::string& extra) {
    Json json = Json::parse(R"({"rig": "rig", "skins": {"default": {
      "body": {"body": {"sprite": "Hero/body"}}, "eyes": {"open": {}, "shut": {}}}}})");
    json.merge_patch(Json::parse(extra));
    return ParseSkeleton(json, "hero.json", sources);
  }

  std::shared_ptr<const SkeletonData> rig;
  std::shared_ptr<const MotionLibrary> motions;
  SkeletonSources sources;
};

// Entries are matched to the rig's by name: "head" exists, so its y goes from 80 to 90 in place,
// while "hat" is new and becomes bone 3. The rig's bone indices therefore still hold in the
// character.
TEST_F(AnimSharedRig, ACharacterStartsFromTheRigAndMayChangeOrAddBones) {
  const SkeletonData hero = Character(R"({
    "bones": [{"name": "head", "y": 90}, {"name": "hat", "parent": "head", "y": 60}],
    "slots": [{"name": "eyes", "attachment": "shut"}, {"name": "hat", "bone": "hat"}]
  })");
  ASSERT_EQ(hero.bones.size(), 4u);
  EXPECT_EQ(hero.bones[2].position, (Vec2{0.0f, 90.0f})) << "the named field changed";
  EXPECT_EQ(hero.bones[2].parent, 1) << "the rest kept";
  EXPECT_EQ(hero.bones[3].parent, 2);
  ASSERT_EQ(hero.slots.size(), 3u);
  EXPECT_EQ(hero.slots[1].attachmentNames[static_cast<std::size_t>(hero.slots[1].attachment)], "shut");
  EXPECT_EQ(hero.slots[2].attachment, -1);
}

TEST_F(AnimSharedRig, ALibraryMotionIsStretchedToTheLengthAndTakesTheFace) {
  const SkeletonData hero = Character(R"({"animations": {
    "yes": {"motion": "nod", "duration": 1, "face": {"eyes": "shut"}},
    "plain": {"motion": "nod"}
  }})");
  const Animation& yes = *hero.FindAnimation("yes");
  EXPECT_FLOAT_EQ(yes.duration, 1.0f);
  ASSERT_EQ(yes.bones.size(), 1u) << "the rig has no tail: skipped";
  EXPECT_EQ(yes.bones[0].bone, hero.FindBone("head"));
  // Key times shrink by half, so the turn from 0 to 40 degrees ends at 1 s and its middle, 20,
  // falls at 0.5 s.
  EXPECT_FLOAT_EQ(yes.bones[0].rotate->Sample(0.5f), 20.0f) << "2 s of keys in 1 s";
  ASSERT_EQ(yes.slots.size(), 1u);
  EXPECT_EQ(yes.slots[0].attachment->keys.size(), 1u) << "the face replaces the motion's own (unknown) eyes";
  EXPECT_EQ(yes.slots[0].attachment->Held(0.9f), hero.AttachmentIndex(1, "shut"));
  EXPECT_FLOAT_EQ(hero.FindAnimation("plain")->duration, 2.0f) << "no length: the motion's own";
  EXPECT_TRUE(hero.FindAnimation("plain")->slots.empty()) << "\"sleepy\" is no attachment of the hero's";
}

TEST_F(AnimSharedRig, OwnKeysReplaceTheMotionsForTheSameBoneProperty) {
  const SkeletonData hero = Character(R"({"animations": {"yes": {"motion": "nod", "duration": 4, "bones": {
    "head": {"translate": [{"time": 0, "y": 7}]},
    "body": {"rotate": [{"time": 0, "angle": 3}]}
  }}}})");
  const Animation& yes = *hero.FindAnimation("yes");
  const auto head = std::find_if(yes.bones.begin(), yes.bones.end(), [&](const auto& b) { return b.bone == 2; });
  ASSERT_NE(head, yes.bones.end());
  // Replacement works per property, not per bone: the head's own translate keys leave the motion's
  // rotate keys in place. Stretched from 2 s to 4 s, those reach half of 40 degrees at 2 s.
  EXPECT_FLOAT_EQ(head->rotate->Sample(2.0f), 20.0f) << "the motion's rotation stays";
  EXPECT_FLOAT_EQ(head->translate->Sample(2.0f).y, 7.0f);
  EXPECT_EQ(yes.bones.size(), 2u);

  Skeleton s(std::make_shared<SkeletonData>(hero));
  const SkeletonPose setup = s.pose();
  s.Apply(yes, 4.0f, 1.0f, setup, true);
  s.UpdateWorldTransform();
  // The head sits 80 + 7 = 87 above the body, which is turned 3 degrees, so it swings about 4.55
  // towards negative x. Its own rotation does not move its origin.
  EXPECT_NEAR(s.BonePosition(2).x, -87.0f * std::sin(3.0f * 3.14159265f / 180.0f), 1e-3f)
      << "head follows the body's turn";
}

// Skipping applies to library motions only: the motion's "tail" keys are dropped quietly, but the
// same bone in the character's own keys is an error.
TEST_F(AnimSharedRig, ErrorsInACharactersOwnKeysAreNotForgivenBesideAMotion) {
  try {
    Character(R"({"animations": {"yes": {"motion": "nod", "bones": {"tail": {"rotate": [{"angle": 1}]}}}}})");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.jsonPath(), "/animations/yes/bones/tail");
  }
  try {
    Character(R"({"animations": {"yes": {"motion": "wave"}}})");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.jsonPath(), "/animations/yes/motion");
    // The names must come in alphabetical order, although the library text has "nod" first.
    EXPECT_NE(e.expected().find("hop, nod"), std::string::npos) << "lists the motions there are";
  }
  try {
    Character(R"({"animations": {"yes": {"motion": "nod", "face": {"eyes": "wink"}}}})");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.jsonPath(), "/animations/yes/face/eyes");
  }
}

}  // namespace
}  // namespace engine
