#pragma once
// Plays a parsed script against a running game, one frame at a time.
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

// What the runner needs of the game it drives. The headless app implements it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual engine::World& world() = 0;
  // Runs one fixed frame.
  virtual void Frame() = 0;
  // Ends this process life as a quit does and launches again in the same save folder.
  virtual void Restart() = 0;
  // The object's rectangle in screen pixels (y up); a point for objects without one. Empty when
  // the object cannot be pointed at.
  virtual std::optional<engine::CanvasRect> ScreenRect(engine::GameObject& object) = 0;
  // Screen pixels per canvas unit.
  virtual float ScaleFactor() = 0;
  virtual void PointerDown(engine::Vec2 px) = 0;
  virtual void PointerMove(engine::Vec2 px) = 0;
  virtual void PointerUp(engine::Vec2 px) = 0;
  virtual void KeyPress(const std::string& name) = 0;
  virtual void KeyRelease(const std::string& name) = 0;
  // Each returns an error message, or empty on success.
  virtual std::string Screenshot(const std::string& file) = 0;
  virtual std::string Network(const std::string& mode) = 0;
  virtual std::string Background(double seconds) = 0;
  virtual std::string Remote(const std::string& name, const std::string& value) = 0;
  virtual std::string Attribution(const std::string& json) = 0;
  virtual std::string Ads(const std::string& format, const std::string& behaviour) = 0;
};

class ScriptRunner {
 public:
  ScriptRunner(ScriptHost& host, std::optional<double> secondsLimit) : host_(host), limit_(secondsLimit) {}
  // Runs every command; returns the exit status (0, or 2 with a line on standard error).
  int Run(const std::vector<ScriptCommand>& commands);
  // Real seconds run so far.
  double elapsed() const { return elapsed_; }
  // Runs frames until the limit (when there is one) or for `seconds`.
  void RunFrames(double seconds);
  bool LimitReached() const { return limit_ && elapsed_ + 1e-9 >= *limit_; }

 private:
  struct Stop {};  // the time limit ended the run
  void Execute(const ScriptCommand& c);
  void Step();
  engine::GameObject& Resolve(const ScriptCommand& c, const std::string& path, bool allowInactive);
  engine::Vec2 Centre(const ScriptCommand& c, engine::GameObject& o);
  void MoveTo(engine::Vec2 target, double seconds);
  void WaitUntil(const ScriptCommand& c);

  ScriptHost& host_;
  std::optional<double> limit_;
  double elapsed_ = 0.0;
  bool held_ = false;
  engine::Vec2 pointer_;
};

}  // namespace app
