/*
 * Holds the expected events of each repair sequence as tables and checks a recorded trace against
 * them. PrefabClips reads a level's controller and returns a lookup from field to clip name;
 * StepBeats passes that lookup to the table of one sequence to get its beats. ExpectBeats then
 * finds each beat through Matching and compares times relative to the start of the sequence.
 * Unknown names and missing data throw, while a late or absent event is a test failure that lets
 * the remaining beats be checked.
 */
#include "tests/characters/beats.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/assets/asset_catalogue.h"
#include "engine/assets/json_file.h"

namespace game::testing {
namespace {

// Waits end on the first frame at or past their time; the trace keeps three decimals.
constexpr double kTolerance = 1.0 / 60.0 + 0.002;

bool EndsWithPath(const std::string& path, const std::string& tail) {
  // Without this test the unsigned subtraction below would wrap round for a tail longer than the
  // path.
  if (tail.size() > path.size()) return false;
  if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  // The tail must begin at a segment boundary: "step1" matches "a/step1" but not "a/xstep1". Equal
  // lengths are tested first because the index would otherwise fall before the start of the
  // string.
  return tail.size() == path.size() || path[path.size() - tail.size() - 1] == '/';
}

// A subset test: keys that the event has beyond those in fields are ignored, and empty fields
// match any event.
bool Matches(const Json& event, const Json& fields) {
  for (const auto& [key, value] : fields.items()) {
    // Reading a missing key from a const JSON object is not allowed, so presence is checked first.
    if (!event.contains(key)) return false;
    if (key == "path" && value.is_string() && event[key].is_string()) {
      if (!EndsWithPath(event[key].get<std::string>(), value.get<std::string>())) return false;
    } else if (event[key] != value) {
      return false;
    }
  }
  return true;
}

using Table = std::function<std::vector<Beat>(const ClipNames&)>;

// Built on the first call and kept until the program ends, so the reference stays valid. The
// entries are functions because clip names are known only once a prefab has been read.
const std::map<std::string, Table>& Tables() {
  static const std::map<std::string, Table> tables = {
      {"Step1Dragon",
       [](const ClipNames& c) -> std::vector<Beat> {
         return {Anim("idle_2", false, 0),   Sound(c("squeeze"), 0), Active("fx_smoke_lemon", true, 1.0),
                 Anim("idle_2a", true, 1.5), StepDone(1, 1.5),       Active("step1", false, 1.5)};
       }},
      {"Step2Dragon",
       [](const ClipNames& c) -> std::vector<Beat> {
         return {Anim("idle_3", false, 0),   Sound(c("break_2"), 1.5), Sound(c("break_2"), 5.5),
                 Anim("idle_3a", true, 6.7), StepDone(2, 6.7),         Active("step2", false, 6.7)};
       }},
      // The four sounds at 0.5, 3.5, 5.0 and 5.5 s, done at 6.7 s.
      {"Step3Dragon",
       [](const ClipNames& c) -> std::vector<Beat> {
         // The three hammer beats are identical but for their time, so ExpectBeats pairs them with
         // the first, second and third such event. They must stay in time order here.
         return {Anim("idle_4", false, 0),
                 Sound(c("cement_apply"), 0.5),
                 Sound(c("hammer_bone"), 3.5),
                 Sound(c("hammer_bone"), 5.0),
                 Sound(c("hammer_bone"), 5.5),
                 Anim("idle_4a", true, 6.7),
                 StepDone(3, 6.7),
                 Active("step3", false, 6.7)};
       }},
      {"Step4Dragon",
       [](const ClipNames& c) -> std::vector<Beat> {
         // The step counts as done at 4.4, one second before the mini game appears and the step's
         // object goes.
         return {Anim("idle_5", false, 0),      Anim("idle_5a", false, 1.4), Sound(c("cement_apply"), 1.4),
                 Anim("idle_5b", false, 3.7),   Anim("idle_5c", true, 4.4),  StepDone(4, 4.4),
                 Active("miniGame", true, 5.4), Active("step4", false, 5.4)};
       }},
      {"Step5Dragon",
       [](const ClipNames& c) -> std::vector<Beat> {
         return {Anim("idle_6", false, 0), Sound(c("cut_2"), 0),          Anim("idle_6a", true, 2.3),
                 StepDone(5, 2.3),         Active("miniGame", true, 3.3), Active("step5", false, 3.3)};
       }},
      {"Step1Creamy",
       [](const ClipNames& c) -> std::vector<Beat> {
         // Repeats are counted by the clip name the field resolves to, not by the field. Two
         // fields naming one clip would share a count, so keep all sounds in time order.
         return {Anim("idle_2", false, 0),        Sound(c("put_out"), 0.8),
                 Sound(c("iron_impact"), 1.3),    Sound(c("misc_rope_progress"), 2.0),
                 Sound(c("put_out"), 3.2),        Active("fx_blood_1", true, 3.2),
                 Sound(c("iron_impact"), 3.5),    Sound(c("put_out"), 4.8),
                 Active("fx_blood_2", true, 4.8), Sound(c("iron_impact"), 5.3),
                 Anim("idle_2a", true, 8.0),      StepDone(1, 8.0),
                 Active("step1", false, 8.0)};
       }},
      {"IE_MakeStep2",
       [](const ClipNames& c) -> std::vector<Beat> {
         return {Anim("crane1", false, 0), Sound(c("claw"), 0), Anim("idle_3a", true, 2.0), StepDone(2, 2.0)};
       }},
      // The scissors hand over to the tweezers and leave the step open.
      {"Step3aCreamy",
       [](const ClipNames& c) -> std::vector<Beat> {
         return {Anim("idle_4", false, 0), Sound(c("cut_thread"), 1.0), Anim("idle_4a", true, 2.7),
                 Active("nhip", true, 2.7)};
       }},
      // "wait 0" resumes on the next frame.
      {"Step3bCreamy",
       [](const ClipNames& c) -> std::vector<Beat> {
         return {Anim("idle_5", false, 0), Sound(c("unthread"), 1.0 / 60.0), Anim("idle_6b", true, 1.7),
                 StepDone(3, 1.7), Active("step3", false, 1.7)};
       }},
      {"Step5Creamy drops",
       [](const ClipNames& c) -> std::vector<Beat> {
         return {Anim("idle_7", false, 0), Sound(c("put_eye"), 1.8), Active("fx_impact", true, 1.8),
                 Anim("idle_7a", true, 2.3), Active("kimTiem", true, 2.3)};
       }},
      {"Step5Creamy syringe",
       [](const ClipNames& c) -> std::vector<Beat> {
         // The number written is 4 although the object switched off is step5; the two are matched
         // independently.
         return {Anim("idle_8", false, 0), Sound(c("cenmet_apply"), 1.2), Anim("idle_8a", true, 4.2),
                 StepDone(4, 4.2),         Active("miniGame", true, 5.2), Active("step5", false, 5.2)};
       }},
  };
  return tables;
}

}  // namespace

// The nested braces become a JSON object, not an array, because each inner pair starts with a
// string.
Beat Anim(const std::string& name, bool loop, double at) { return {"anim", {{"name", name}, {"loop", loop}}, at}; }
Beat Sound(const std::string& clip, double at) { return {"sound", {{"op", "oneshot"}, {"clip", clip}}, at}; }
Beat Active(const std::string& path, bool value, double at) {
  return {"active", {{"path", path}, {"value", value}}, at};
}
Beat StepDone(int value, double at) { return {"pref", {{"key", "current_step"}, {"value", value}}, at}; }

// For level "Dragon" this reads prefabs/Dragon.json and looks for a component of type
// "DragonController". A missing file or controller throws here; a missing field throws only when
// the returned function is asked for it.
ClipNames PrefabClips(const std::string& level) {
  const auto doc = engine::ReadJsonFile(engine::DefaultAssetsFolder() / "prefabs" / (level + ".json"));
  if (!doc) throw std::runtime_error("no prefab " + level);
  for (const auto& c : doc->at("components"))
    if (c.value("type", "") == level + "Controller") {
      // The component is captured by value because c refers into doc, which is destroyed when
      // PrefabClips returns.
      return [c](const std::string& field) {
        if (!c.contains(field) || !c[field].is_string()) throw std::runtime_error("no clip field " + field);
        return c[field].get<std::string>();
      };
    }
  throw std::runtime_error("no " + level + "Controller in its prefab");
}

std::vector<Beat> StepBeats(const std::string& sequence, const ClipNames& clip) {
  const auto it = Tables().find(sequence);
  // The name must match a table key exactly: "Step5Creamy" alone is not found, since its two uses
  // have separate entries.
  if (it == Tables().end()) throw std::logic_error("no beats for " + sequence);
  return it->second(clip);
}

// Results keep the order of events, which ExpectBeats relies on to pick the nth occurrence.
std::vector<Json> Matching(const std::vector<Json>& events, std::string_view kind, const Json& fields, double since) {
  std::vector<Json> out;
  // An event without a time counts as 0. The slack of 1e-9 keeps an event at exactly the since
  // time from being lost to rounding.
  for (const auto& e : events)
    if (e.value("ev", "") == kind && e.value("t", 0.0) >= since - 1e-9 && Matches(e, fields)) out.push_back(e);
  return out;
}

std::optional<double> FirstTime(const std::vector<Json>& events, std::string_view kind, const Json& fields,
                                double since) {
  const auto found = Matching(events, kind, fields, since);
  if (found.empty()) return std::nullopt;
  // The first in recorded order, which is the earliest only if the events are in time order.
  return found.front().value("t", 0.0);
}

// Only the listed beats are looked for, so extra events do not fail the check unless they shift
// the count of a repeated beat.
void ExpectBeats(const std::vector<Json>& events, const std::vector<Beat>& beats, double start) {
  std::map<std::string, std::size_t> seen;
  for (const Beat& b : beats) {
    // The count goes up even when the event turns out to be missing, so a later repeat still asks
    // for its own occurrence.
    const std::size_t n = seen[b.kind + b.fields.dump()]++;
    const auto found = Matching(events, b.kind, b.fields, start);
    if (found.size() <= n) {
      ADD_FAILURE() << "no " << b.kind << " " << b.fields.dump() << " (#" << n + 1 << ") after " << start;
      continue;
    }
    // With the tolerance of about 0.0187 s, a beat due at 1.5 passes from roughly 1.481 to 1.519
    // after the start.
    EXPECT_NEAR(found[n].value("t", 0.0) - start, b.at, kTolerance)
        << b.kind << " " << b.fields.dump() << " #" << n + 1;
  }
}

}  // namespace game::testing
