/*
 * Turns the JSON form of an animation into an Animation bound to one skeleton, in two stages.
 * ReadAnimationSource keeps bones, slots and attachments by name, so its result needs no skeleton
 * and can still be rescaled by Stretched or merged by Overlay. Resolve then swaps the names for
 * indices, and either reports a name the skeleton lacks or leaves that part out, as strict says.
 * The named entries carry the JSON path they were read from, which Resolve's messages point to.
 */
#include "engine/anim/animation_source.h"

#include <algorithm>

namespace engine {
namespace {

template <class V>
void Stretch(std::optional<Timeline<V>>& t, float f) {
  if (t)
    for (auto& k : t->keys) k.time *= f;
}

}  // namespace

AnimationSource ReadAnimationSource(const Json& object, const JsonReader& r, const std::string& at) {
  AnimationSource out;
  if (object.contains("duration")) {
    out.duration = r.Number(object, "duration", at, 0.0f);
    if (out.duration < 0.0f) r.Fail(JsonChild(at, "duration"), "a duration of 0 or more seconds");
  }
  if (auto bones = object.find("bones"); bones != object.end()) {
    const std::string bat = JsonChild(at, "bones");
    for (const auto& [boneName, props] : r.Object(*bones, bat).items()) {
      NamedBoneTimelines b;
      b.bone = boneName;
      // The path is kept beside the name because an unknown bone shows up only in Resolve, which
      // needs a place to report.
      b.at = JsonChild(bat, boneName);
      r.OnlyKeys(r.Object(props, b.at), b.at, {"rotate", "translate", "scale"});
      if (auto t = props.find("rotate"); t != props.end())
        b.timelines.rotate = ReadKeys<float>(
            *t, r, JsonChild(b.at, "rotate"), {"time", "curve", "angle"},
            [&](const Json& k, const std::string& kat) { return r.Number(k, "angle", kat, 0.0f); }, out.lastKey);
      if (auto t = props.find("translate"); t != props.end())
        b.timelines.translate = ReadKeys<Vec2>(
            *t, r, JsonChild(b.at, "translate"), {"time", "curve", "x", "y"},
            [&](const Json& k, const std::string& kat) {
              return Vec2{r.Number(k, "x", kat, 0.0f), r.Number(k, "y", kat, 0.0f)};
            },
            out.lastKey);
      if (auto t = props.find("scale"); t != props.end())
        b.timelines.scale = ReadKeys<Vec2>(
            *t, r, JsonChild(b.at, "scale"), {"time", "curve", "x", "y"},
            [&](const Json& k, const std::string& kat) {
              // A missing axis reads as 1, since scale multiplies the setup scale; rotate and
              // translate are added, so theirs reads as 0.
              return Vec2{r.Number(k, "x", kat, 1.0f), r.Number(k, "y", kat, 1.0f)};
            },
            out.lastKey);
      out.bones.push_back(std::move(b));
    }
  }
  if (auto slots = object.find("slots"); slots != object.end()) {
    const std::string sat = JsonChild(at, "slots");
    for (const auto& [slotName, props] : r.Object(*slots, sat).items()) {
      NamedSlotTimelines s;
      s.slot = slotName;
      s.at = JsonChild(sat, slotName);
      r.OnlyKeys(r.Object(props, s.at), s.at, {"color", "attachment"});
      if (auto t = props.find("color"); t != props.end())
        s.color = ReadKeys<Color>(
            *t, r, JsonChild(s.at, "color"), {"time", "curve", "color"},
            [&](const Json& k, const std::string& kat) {
              if (!k.contains("color")) r.Fail(JsonChild(kat, "color"), "a colour");
              return r.ColorValue(k["color"], JsonChild(kat, "color"));
            },
            out.lastKey);
      if (auto t = props.find("attachment"); t != props.end()) {
        // Attachments are held, never blended: a key's curve means nothing, so none is read.
        const std::string aat = JsonChild(s.at, "attachment");
        // The names are collected here from inside the reader, since an index needs a skeleton;
        // the 0 it returns is a dummy, and only the times of timeline are used.
        std::vector<AttachmentKey> keys;
        const auto timeline = ReadKeys<int>(
            *t, r, aat, {"time", "name"},
            [&](const Json& k, const std::string& kat) {
              AttachmentKey key;
              key.at = JsonChild(kat, "name");
              auto n = k.find("name");
              if (n == k.end() || !(n->is_string() || n->is_null()))
                r.Fail(key.at, "an attachment name, or null to hide");
              if (n->is_string()) key.name = n->get<std::string>();
              keys.push_back(std::move(key));
              return 0;
            },
            out.lastKey);
        // Pairs the two lists by position, which needs ReadKeys to call the reader once per key
        // and to keep the order.
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i].time = timeline.keys[i].time;
        s.attachment = std::move(keys);
      }
      out.slots.push_back(std::move(s));
    }
  }
  return out;
}

AnimationSource Stretched(const AnimationSource& source, float f) {
  AnimationSource out = source;
  // A negative duration stands for none given, so it is not scaled. With f = 2, 1.5 s becomes 3.0
  // s.
  if (out.duration >= 0.0f) out.duration *= f;
  out.lastKey *= f;
  for (auto& b : out.bones) {
    Stretch(b.timelines.rotate, f);
    Stretch(b.timelines.translate, f);
    Stretch(b.timelines.scale, f);
  }
  for (auto& s : out.slots) {
    Stretch(s.color, f);
    if (s.attachment)
      for (auto& k : *s.attachment) k.time *= f;
  }
  return out;
}

// Merges by name: a bone or slot that base lacks is copied whole, and one it has takes the
// overlay's timelines one kind at a time. A timeline is replaced entire, its keys not mixed, so an
// overlay with only rotate leaves base's translate and scale.
void Overlay(AnimationSource& base, const AnimationSource& over) {
  if (over.duration >= 0.0f) base.duration = over.duration;
  base.lastKey = std::max(base.lastKey, over.lastKey);
  for (const auto& b : over.bones) {
    auto it = std::find_if(base.bones.begin(), base.bones.end(), [&](const auto& x) { return x.bone == b.bone; });
    if (it == base.bones.end()) {
      base.bones.push_back(b);
      continue;
    }
    it->at = b.at;
    if (b.timelines.rotate) it->timelines.rotate = b.timelines.rotate;
    if (b.timelines.translate) it->timelines.translate = b.timelines.translate;
    if (b.timelines.scale) it->timelines.scale = b.timelines.scale;
  }
  for (const auto& s : over.slots) {
    auto it = std::find_if(base.slots.begin(), base.slots.end(), [&](const auto& x) { return x.slot == s.slot; });
    if (it == base.slots.end()) {
      base.slots.push_back(s);
      continue;
    }
    it->at = s.at;
    if (s.color) it->color = s.color;
    if (s.attachment) it->attachment = s.attachment;
  }
}

Animation Resolve(const AnimationSource& source, const SkeletonData& skeleton, std::string name, bool strict,
                  const JsonReader& r) {
  Animation anim;
  anim.name = std::move(name);
  anim.duration = source.Duration();
  for (const auto& b : source.bones) {
    const int bone = skeleton.FindBone(b.bone);
    if (bone < 0) {
      if (strict) r.Fail(b.at, "a bone of the skeleton (it has no \"" + b.bone + "\")");
      // Without strict, a motion made for a fuller rig still plays on the bones this skeleton has.
      continue;
    }
    BoneTimelines t = b.timelines;
    t.bone = bone;
    anim.bones.push_back(std::move(t));
  }
  for (const auto& s : source.slots) {
    const int slot = skeleton.FindSlot(s.slot);
    if (slot < 0) {
      if (strict) r.Fail(s.at, "a slot of the skeleton (it has no \"" + s.slot + "\")");
      continue;
    }
    SlotTimelines t;
    t.slot = slot;
    t.color = s.color;
    if (s.attachment) {
      Timeline<int> keys;
      bool known = true;
      for (const auto& k : *s.attachment) {
        const int index = k.name ? skeleton.AttachmentIndex(slot, *k.name) : -1;
        // Index -1 alone is not an error: a null name gives it on purpose, to show nothing. Only a
        // name that was given and not found counts.
        if (k.name && index < 0) {
          if (strict)
            r.Fail(k.at,
                   "an attachment that a skin gives slot \"" + s.slot + "\", or null (none is \"" + *k.name + "\")");
          known = false;
        }
        keys.keys.push_back({k.time, index, {}});
      }
      // One unknown name drops the whole attachment timeline, not just its key; the slot's colour
      // timeline stays.
      if (known) t.attachment = std::move(keys);
    }
    // A slot left with neither timeline gets no entry.
    if (t.color || t.attachment) anim.slots.push_back(std::move(t));
  }
  return anim;
}

}  // namespace engine
