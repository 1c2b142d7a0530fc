/*
 * Builds a SkeletonData from JSON in dependency order: bones, slots, skins, setup attachments,
 * then animations, each step looking up names in what the earlier ones stored. A rig's bones and
 * slots go in first as entries that hold names instead of indices, so the file can override or
 * extend them before anything is linked. The rig's skins and animations are not taken over. An
 * animation may start from a library motion, with a face and the file's own keys laid over it. Bad
 * input ends the parse with a DataError, so no half-built skeleton is returned.
 */
#include "engine/anim/skeleton_loader.h"

#include <algorithm>
#include <set>

#include "engine/anim/animation_source.h"
#include "engine/anim/json_reader.h"

namespace engine {
namespace {

// A bone before linking: the parent is still a name, empty for a root, and `at` is the pointer to
// blame if that name turns out to be bad.
struct BoneEntry {
  BoneData data;
  std::string parent;
  std::string at;
};

// A slot before linking. An empty attachment means the slot starts with nothing shown, whether the
// file wrote null or no one gave a name.
struct SlotEntry {
  SlotData data;
  std::string bone;
  std::optional<std::string> attachment;
  std::string at;
  bool ownAttachment = false;  // written in this file (a rig's names may be missing from a skin)
};

// The pointer aims into the vector, so it is good only until the next push_back.
template <class Entry>
Entry* FindEntry(std::vector<Entry>& entries, const std::string& name) {
  for (auto& s : entries)
    if (s.data.name == name) return &s;
  return nullptr;
}

// Merges the file's bones into those of the rig: a known name is changed in place and keeps its
// index, a new one goes to the end.
void ReadBones(const Json& list, const JsonReader& r, std::vector<BoneEntry>& bones) {
  std::set<std::string> seen;
  r.Array(list, "/bones");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = JsonChild("/bones", i);
    const Json& b = r.Object(list[i], at);
    r.OnlyKeys(b, at, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
    const std::string name = r.RequiredString(b, "name", at);
    // `seen` covers this file alone, so repeating a rig's bone name is an override, while
    // repeating one of the file's own is an error.
    if (!seen.insert(name).second) r.Fail(JsonChild(at, "name"), "a bone name not used before in this file");
    BoneEntry* entry = FindEntry(bones, name);
    if (!entry) {
      bones.push_back({});
      entry = &bones.back();
      entry->data.name = name;
    }
    BoneData& d = entry->data;
    entry->at = at;
    // The fallbacks are the entry's present values, so an override changes only the fields it
    // writes: a rig bone at (10, 4) given just "x": 12 ends at (12, 4).
    entry->parent = r.String(b, "parent", at, entry->parent);
    d.position = {r.Number(b, "x", at, d.position.x), r.Number(b, "y", at, d.position.y)};
    d.rotation = r.Number(b, "rotation", at, d.rotation);
    d.scale = {r.Number(b, "scaleX", at, d.scale.x), r.Number(b, "scaleY", at, d.scale.y)};
    d.length = r.Number(b, "length", at, d.length);
  }
}

// Merges like ReadBones. List order is draw order, so an overridden slot keeps its depth and a new
// one is drawn in front of the rig's slots.
void ReadSlots(const Json& list, const JsonReader& r, std::vector<SlotEntry>& slots) {
  std::set<std::string> seen;
  r.Array(list, "/slots");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = JsonChild("/slots", i);
    const Json& s = r.Object(list[i], at);
    r.OnlyKeys(s, at, {"name", "bone", "attachment", "color"});
    const std::string name = r.RequiredString(s, "name", at);
    if (!seen.insert(name).second) r.Fail(JsonChild(at, "name"), "a slot name not used before in this file");
    SlotEntry* entry = FindEntry(slots, name);
    if (!entry) {
      slots.push_back({});
      entry = &slots.back();
      entry->data.name = name;
      // Only a new slot must name its bone; an overridden one already has the rig's.
      if (!s.contains("bone")) r.Fail(JsonChild(at, "bone"), "the name of the slot's bone");
    }
    entry->at = at;
    if (s.contains("bone")) entry->bone = r.RequiredString(s, "bone", at);
    if (auto c = s.find("color"); c != s.end()) entry->data.color = r.ColorValue(*c, JsonChild(at, "color"));
    if (auto a = s.find("attachment"); a != s.end()) {
      if (!a->is_string() && !a->is_null()) r.Fail(JsonChild(at, "attachment"), "an attachment name, or null");
      // An explicit null clears the attachment inherited from the rig, while leaving the field out
      // keeps it.
      entry->attachment = a->is_string() ? std::optional<std::string>(a->get<std::string>()) : std::nullopt;
      entry->ownAttachment = true;
    }
  }
}

// skins: {"<skin>": {"<slot>": {"<attachment>": {sprite, x, y, rotation, width, height}}}}
struct SkinEntry {
  // A skin as read, with plain lists for each slot. Rows indexed by attachment can't be sized yet,
  // because a later skin may still add names to the same slot.
  std::string name;
  std::vector<std::vector<AttachmentData>> perSlot;
};

// Needs data.slots complete, and fills each slot's attachmentNames as it goes.
std::vector<SkinEntry> ReadSkins(const Json& skins, const JsonReader& r, SkeletonData& data) {
  std::vector<SkinEntry> out;
  for (const auto& [skinName, slots] : r.Object(skins, "/skins").items()) {
    const std::string sat = JsonChild("/skins", skinName);
    SkinEntry skin{skinName, std::vector<std::vector<AttachmentData>>(data.slots.size())};
    for (const auto& [slotName, attachments] : r.Object(slots, sat).items()) {
      const std::string lat = JsonChild(sat, slotName);
      const int slot = data.FindSlot(slotName);
      if (slot < 0) r.Fail(lat, "a slot of the skeleton (it has no \"" + slotName + "\")");
      auto& names = data.slots[static_cast<std::size_t>(slot)].attachmentNames;
      for (const auto& [attName, a] : r.Object(attachments, lat).items()) {
        const std::string at = JsonChild(lat, attName);
        r.OnlyKeys(r.Object(a, at), at, {"sprite", "x", "y", "rotation", "width", "height"});
        AttachmentData att;
        att.name = attName;
        // Without "sprite" the attachment's own name serves as the sprite name.
        att.sprite = r.String(a, "sprite", at, attName);
        att.position = {r.Number(a, "x", at, 0.0f), r.Number(a, "y", at, 0.0f)};
        att.rotation = r.Number(a, "rotation", at, 0.0f);
        att.size = {r.Number(a, "width", at, 100.0f), r.Number(a, "height", at, 100.0f)};
        skin.perSlot[static_cast<std::size_t>(slot)].push_back(att);
        // Skins share one index for each name. If the first skin gives a slot "open" and "shut"
        // and the second "shut" and "wide", the list becomes open, shut, wide, and "shut" is 1 in
        // both.
        if (std::find(names.begin(), names.end(), attName) == names.end()) names.push_back(attName);
      }
    }
    out.push_back(std::move(skin));
  }
  return out;
}

// "face": {"<slot>": "<attachment>" | null}: attachment keys at the start of the animation.
AnimationSource ReadFace(const Json& face, const JsonReader& r, const std::string& at) {
  AnimationSource out;
  for (const auto& [slotName, choice] : r.Object(face, at).items()) {
    NamedSlotTimelines s;
    s.slot = slotName;
    s.at = JsonChild(at, slotName);
    if (!choice.is_string() && !choice.is_null()) r.Fail(s.at, "an attachment name, or null to hide");
    AttachmentKey key;
    key.at = s.at;
    // For null the name is left as constructed, which stands for hiding the slot.
    if (choice.is_string()) key.name = choice.get<std::string>();
    s.attachment = std::vector<AttachmentKey>{key};
    out.slots.push_back(std::move(s));
  }
  return out;
}

// Gives the finished animation for one entry, resolved against the bones, slots and attachment
// names in data, which must be complete by now.
Animation ReadAnimation(const std::string& name, const Json& a, const JsonReader& r, const SkeletonData& data,
                        const SkeletonSources& sources) {
  const std::string at = JsonChild("/animations", name);
  r.OnlyKeys(r.Object(a, at), at, {"motion", "face", "duration", "bones", "slots"});
  const AnimationSource own = ReadAnimationSource(a, r, at);
  // The file's own keys are checked strictly before anything is merged over them.
  Resolve(own, data, name, true, r);
  if (!a.contains("motion")) {
    // Without a motion, slot keys can be written under "slots" directly, so a lone face is refused
    // instead of being ignored.
    if (a.contains("face")) r.Fail(JsonChild(at, "face"), "a face only together with a \"motion\"");
    return Resolve(own, data, name, true, r);
  }
  const std::string mat = JsonChild(at, "motion");
  const std::string motionName = r.RequiredString(a, "motion", at);
  if (!sources.motions) r.Fail(mat, "a motion of the shared library, but no library is loaded");
  const AnimationSource* motion = sources.motions->Find(motionName);
  if (!motion) {
    std::string known;
    for (const auto& n : sources.motions->Names()) known += (known.empty() ? "" : ", ") + n;
    r.Fail(mat, "a motion of the shared library (it has no \"" + motionName + "\"; it has " + known + ")");
  }
  const float natural = motion->Duration();
  // A negative duration means the file gave none, and the motion's natural length is used.
  const float length = own.duration >= 0.0f ? own.duration : natural;
  // A motion of 2 s asked to last 3 s is stretched by 1.5, so its key at 1 s moves to 1.5 s. A
  // motion of length 0 keeps factor 1, which avoids dividing by zero. The face and the file's own
  // keys are not stretched.
  AnimationSource combined = Stretched(*motion, natural > 0.0f ? length / natural : 1.0f);
  combined.duration = length;
  if (auto face = a.find("face"); face != a.end()) {
    const AnimationSource faceKeys = ReadFace(*face, r, JsonChild(at, "face"));
    // Called only for its errors: a misspelt slot or attachment in the face must fail here, as the
    // lenient pass at the end would not report it.
    Resolve(faceKeys, data, name, true, r);
    Overlay(combined, faceKeys);
  }
  // The file's own keys go in after the face, so they are laid over both it and the motion.
  Overlay(combined, own);
  combined.duration = length;
  // Lenient this time, because a shared motion may key bones or slots this character lacks. The
  // file's own names have passed the strict checks by now.
  return Resolve(combined, data, name, false, r);
}

}  // namespace

SkeletonData ParseSkeleton(const Json& json, const std::string& file, const SkeletonSources& sources) {
  const JsonReader r(file);
  r.Object(json, "/");
  r.OnlyKeys(json, "/", {"name", "rig", "bones", "slots", "skins", "animations"});
  SkeletonData data;
  data.name = r.String(json, "name", "/", "");

  std::vector<BoneEntry> bones;
  std::vector<SlotEntry> slots;
  if (json.contains("rig")) {
    const std::string rigName = r.RequiredString(json, "rig", "/");
    // With no rig callback, any "rig" is an error, just like a name the callback answers with
    // null.
    std::shared_ptr<const SkeletonData> rig = sources.rig ? sources.rig(rigName) : nullptr;
    if (!rig) r.Fail("/rig", "the name of a rig skeleton file (\"" + rigName + "\" is not known)");
    for (const BoneData& b : rig->bones)
      bones.push_back({b, b.parent < 0 ? "" : rig->bones[static_cast<std::size_t>(b.parent)].name, "/rig"});
    for (const SlotData& s : rig->slots) {
      SlotEntry entry;
      entry.data.name = s.name;
      entry.data.color = s.color;
      // Indices go back to names so that inherited and new slots are linked by the same lookup
      // below. Of the rig's attachment names only the setup one is carried over.
      entry.bone = rig->bones[static_cast<std::size_t>(s.bone)].name;
      if (s.attachment >= 0) entry.attachment = s.attachmentNames[static_cast<std::size_t>(s.attachment)];
      entry.at = "/rig";
      slots.push_back(std::move(entry));
    }
  }
  if (auto b = json.find("bones"); b != json.end()) ReadBones(*b, r, bones);
  if (bones.empty()) r.Fail("/bones", "a list of at least one bone (or a \"rig\")");
  // Links parents by name across the merged list. The whole list is searched so that an unknown
  // name and a bone listed too late get different messages.
  for (std::size_t i = 0; i < bones.size(); ++i) {
    BoneEntry& b = bones[i];
    b.data.parent = -1;
    if (!b.parent.empty()) {
      const auto it =
          std::find_if(bones.begin(), bones.end(), [&](const BoneEntry& o) { return o.data.name == b.parent; });
      if (it == bones.end()) r.Fail(JsonChild(b.at, "parent"), "the name of a bone (none is \"" + b.parent + "\")");
      // For the bone at index 2, a parent at 0 or 1 passes; itself at 2 or a bone at 3 fails.
      // Skeleton::UpdateWorldTransform relies on this order to work in one pass.
      if (it - bones.begin() >= static_cast<std::ptrdiff_t>(i))
        r.Fail(JsonChild(b.at, "parent"), "a bone listed before this one (\"" + b.parent + "\" comes after it)");
      b.data.parent = static_cast<int>(it - bones.begin());
    }
    data.bones.push_back(b.data);
  }

  if (auto s = json.find("slots"); s != json.end()) ReadSlots(*s, r, slots);
  for (SlotEntry& s : slots) {
    s.data.bone = data.FindBone(s.bone);
    if (s.data.bone < 0) r.Fail(JsonChild(s.at, "bone"), "the name of a bone (none is \"" + s.bone + "\")");
    // Pushed in entry order, so slots[i] and data.slots[i] stay the same slot for the attachment
    // step below.
    data.slots.push_back(s.data);
  }

  std::vector<SkinEntry> skins;
  if (auto k = json.find("skins"); k != json.end()) skins = ReadSkins(*k, r, data);
  for (const SkinEntry& entry : skins) {
    Skin skin;
    skin.name = entry.name;
    skin.attachments.resize(data.slots.size());
    for (std::size_t slot = 0; slot < data.slots.size(); ++slot) {
      // All skins have been read by now, so each name list is long enough to size the rows; names
      // this skin lacks stay empty.
      skin.attachments[slot].resize(data.slots[slot].attachmentNames.size());
      for (const AttachmentData& a : entry.perSlot[slot])
        skin.attachments[slot][static_cast<std::size_t>(data.AttachmentIndex(static_cast<int>(slot), a.name))] = a;
    }
    data.skins.push_back(std::move(skin));
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const SlotEntry& s = slots[i];
    // The slot's index stays -1, so it shows nothing in the setup pose.
    if (!s.attachment) continue;
    // A rig has no skins: its names are what the characters' skins are expected to give. A
    // file with skins must give the setup attachments it names itself.
    if (s.ownAttachment && !skins.empty() && data.AttachmentIndex(static_cast<int>(i), *s.attachment) < 0)
      r.Fail(JsonChild(s.at, "attachment"),
             "an attachment that a skin gives this slot, or null (none is \"" + *s.attachment + "\")");
    auto& names = data.slots[i].attachmentNames;
    // Added after the skin rows were sized, so this index lies past their end, and Skin::Find
    // answers null for it.
    if (data.AttachmentIndex(static_cast<int>(i), *s.attachment) < 0) names.push_back(*s.attachment);
    data.slots[i].attachment = data.AttachmentIndex(static_cast<int>(i), *s.attachment);
  }

  // Comes last because animations are resolved against the bones, slots and attachment names
  // gathered above.
  if (auto anims = json.find("animations"); anims != json.end())
    for (const auto& [name, a] : r.Object(*anims, "/animations").items())
      data.animations.emplace(name, ReadAnimation(name, a, r, data, sources));
  return data;
}

}  // namespace engine
