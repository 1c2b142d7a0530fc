#pragma once
// What the repair steps of the Dragon and Creamy levels must put in the trace, and when: one
// table per sequence, shared by the in-process tests and the scripted runs of the real game.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::testing {

using Json = nlohmann::json;

// One beat of a sequence: an event of `kind` whose fields include `fields` (a `path` is matched
// against the end of the event's path), expected `at` seconds after the sequence began.
struct Beat {
  std::string kind;
  Json fields;
  double at;
};

Beat Anim(const std::string& name, bool loop, double at);
Beat Sound(const std::string& clip, double at);
Beat Active(const std::string& path, bool value, double at);
// "current_step" written: the step completed.
Beat StepDone(int value, double at);

// A controller field's clip name, as the level's prefab sets it.
using ClipNames = std::function<std::string(const std::string& field)>;
ClipNames PrefabClips(const std::string& level);

// The beats of a sequence, by the name of its tool class ("Step3Dragon"; "Step5Creamy drops" and
// "Step5Creamy syringe" for the two uses of the eye tool) or "IE_MakeStep2" (Creamy's crane).
// The first beat is the one that starts the sequence.
std::vector<Beat> StepBeats(const std::string& sequence, const ClipNames& clip);

// Events of a kind whose fields include `fields`, at or after `since`.
std::vector<Json> Matching(const std::vector<Json>& events, std::string_view kind, const Json& fields,
                           double since = 0.0);
std::optional<double> FirstTime(const std::vector<Json>& events, std::string_view kind, const Json& fields,
                                double since = 0.0);
// Checks every beat against the events, `start` being the time the sequence began; a beat that
// repeats (the same sound three times) is matched with successive events.
void ExpectBeats(const std::vector<Json>& events, const std::vector<Beat>& beats, double start);

}  // namespace game::testing
