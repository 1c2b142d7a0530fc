#pragma once
// A headless world that holds one character level, loaded from the real assets: the save
// database in a temporary folder, UI, tweens, physics, animation catalogues, silent clips under
// every name of the sound bank, the sound player, and the level's prefab under a canvas. The
// pointer is driven through the input, so drags reach the tools as a finger's would.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/core/registry.h"
#include "level/LevelController.h"
#include "tests/characters/beats.h"
#include "tests/support/world_fixture.h"

namespace game::testing {

// One tool's step, played on a freshly loaded level: the option's step operation runs, the
// objects in `show` are switched on (a chained tool that an earlier tool would have shown), and
// the tool is dragged onto its target and held there until it has touched it.
struct StepCase {
  std::string name;
  int doStep = 1;  // which DoStep runs, 1..5
  std::vector<std::string> show;
  std::string tool, target;
  // The sequence's beats (see beats.h); the first one marks the contact.
  std::string sequence;
  // The step it completes (the "current_step" it writes), or 0 when it leaves the step open.
  int completes = 0;
  // The group that must be up, or hidden, when the sequence is over.
  std::string group;
  std::optional<float> mixAfter;
};

class CharacterTest : public engine::testing::WorldTest {
 protected:
  CharacterTest();
  ~CharacterTest() override;

  // Instantiates the level prefab under the canvas (in place of one loaded before) and runs a
  // frame, so that everything started.
  engine::GameObject& Load(const std::string& level);
  // An object of the loaded level by its path below the level's root, active or not.
  engine::GameObject& Find(const std::string& path) const;
  template <class T>
  T& Get(const std::string& path) const {
    auto* c = Find(path).GetComponent<T>();
    if (!c) throw std::logic_error("no such component on " + path);
    return *c;
  }
  LevelController& controller() const;

  // The pointer, frame by frame: down on an object's centre, one move a frame to another's,
  // up where it is.
  void Press(const engine::GameObject& object);
  void MoveTo(const engine::GameObject& target, double seconds = 0.5);
  void MoveBy(engine::Vec2 pixels, double seconds);
  void Release();
  void Tap(const engine::GameObject& object);
  // Press on the tool, move to the target, and hold there until the tool has touched it.
  void DragOnto(const engine::GameObject& tool, const engine::GameObject& target);

  // Recorded events of a kind whose fields include `fields` (a `path` matches the event path's end).
  std::vector<engine::Json> Events(std::string_view kind, const engine::Json& fields = engine::Json::object(),
                                   double since = 0.0) const;
  std::optional<double> TimeOf(std::string_view kind, const engine::Json& fields, double since = 0.0) const;
  double Now() const;
  // Checks every beat against the trace, `start` being the time the sequence began.
  void ExpectBeats(const std::vector<Beat>& beats, double start) const;

  // Loads `level`, plays the case and checks its beats, its completion and its group.
  void PlayStep(const std::string& levelName, const StepCase& c);

  int Pref(const std::string& key) const;
  void SetPref(const std::string& key, int value);

  engine::ClipLibrary* clips = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* level = nullptr;

  static constexpr double kFrame = 1.0 / 60.0;

 private:
  std::filesystem::path saveDir_;
};

}  // namespace game::testing
