#pragma once
// One run of the game: the world of each process life, the services it carries, and what a
// script may ask of it. A `restart` ends one life and starts the next in the same save folder.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/script_runner.h"
#include "engine/core/trace.h"
#include "engine/device/network.h"

namespace engine {
class World;
class Renderer;
}  // namespace engine

namespace app {

class GameHost : public ScriptHost {
 public:
  explicit GameHost(Options options);
  ~GameHost() override;

  // Starts the first process life. Throws on an internal failure (a trace file that cannot be
  // opened ...).
  void Launch();
  // Ends the current life as a quit does: quit hooks run and the stores are committed.
  void Shutdown();

  engine::World& world() override { return *world_; }
  void Frame() override;
  void Restart() override;
  std::optional<engine::CanvasRect> ScreenRect(engine::GameObject& object) override;
  float ScaleFactor() override;
  void PointerDown(engine::Vec2 px) override;
  void PointerMove(engine::Vec2 px) override;
  void PointerUp(engine::Vec2 px) override;
  void KeyPress(const std::string& name) override;
  void KeyRelease(const std::string& name) override;
  std::string Screenshot(const std::string& file) override;
  std::string Network(const std::string& mode) override;
  std::string Background(double seconds) override;
  std::string Remote(const std::string& name, const std::string& value) override;
  std::string Attribution(const std::string& json) override;
  std::string Ads(const std::string& format, const std::string& behaviour) override;

  const Options& options() const { return options_; }
  // The window's renderer, when there is one: screenshots then capture what the player sees.
  void SetScreenRenderer(engine::Renderer* renderer) { screenRenderer_ = renderer; }
  // Runs after every frame a script drives (the window draws it and pumps its events).
  void SetAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }
  std::string saveDir() const { return saveDir_; }
  std::string dataDir() const { return dataDir_; }

 private:
  void StartLife();
  engine::Renderer& OffscreenRenderer();

  Options options_;
  std::string saveDir_;
  std::string dataDir_;
  engine::Trace sink_;  // owns the trace file every life writes into
  std::unique_ptr<engine::World> world_;
  double timeBefore_ = 0.0;  // real seconds of earlier lives, so t keeps counting
  std::int64_t framesBefore_ = 0;
  bool screenshotTaken_ = false;
  std::optional<engine::NetworkReachability> forcedNetwork_;
  std::unique_ptr<engine::Renderer> offscreen_;  // headless screenshots
  engine::Renderer* screenRenderer_ = nullptr;
  std::function<void()> afterFrame_;
};

}  // namespace app
