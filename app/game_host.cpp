/*
 * Runs one game as a chain of worlds, one per process life, all writing into the same trace.
 * Launch opens the trace sink, then StartLife builds a world, its engine services and the game.
 * Shutdown destroys that world and adds its time and frame count to running totals, and Restart is
 * one followed by the other. What must outlast a life, such as the forced network mode and the
 * wall clock, is kept in the host. Calls that drive or query the world need Launch to have run.
 */
#include "app/game_host.h"

#include <cstdlib>
#include <filesystem>

#include "app/engine_setup.h"
#include "app/game_install.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/input.h"
#include "engine/device/network.h"
#include "engine/device/screen.h"
#include "engine/render/software_renderer.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_space.h"

namespace app {
namespace {

// A set environment variable wins, then the path compiled in, then a folder relative to the
// working directory.
std::string DefaultDataDir() {
  if (const char* env = std::getenv("MENDABLES_ASSETS")) return env;
#ifdef MENDABLES_SOURCE_ASSETS
  return MENDABLES_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

// Empty variables count as unset. With neither variable the folder is relative to the working
// directory.
std::string DefaultSaveFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mendables";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mendables";
  return ".mendables";
}

}  // namespace

GameHost::GameHost(Options options) : options_(std::move(options)) {
  saveDir_ = options_.saveDir.empty() ? DefaultSaveFolder() : options_.saveDir;
  dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
}

// Covers leaving by an exception, when nobody has called Shutdown; after a normal Shutdown world_
// is empty and nothing is left to do.
GameHost::~GameHost() {
  if (world_) Shutdown();
}

void GameHost::Launch() {
  sink_.Open(options_.trace);
  sink_.SetFilter(options_.traceOnly);
  StartLife();
}

void GameHost::StartLife() {
  engine::WorldOptions wo;
  wo.fps = options_.fps;
  wo.seed = options_.seed;
  if (!options_.clock.empty()) wo.clock = engine::WallClock::ParseIso8601(options_.clock);
  world_ = std::make_unique<engine::World>(wo);
  auto& trace = world_->trace();
  trace.ShareSink(sink_);
  // The world itself, not world_: objects still trace while the world is torn down, when
  // world_ already reads empty.
  const engine::World* world = world_.get();
  // Adds the totals of earlier lives so that stamps keep rising over a restart: if the first life
  // ended at 12.5 s, an event 2 s into the second is stamped 14.5.
  trace.SetClock([this, world] {
    return std::pair<double, std::int64_t>{timeBefore_ + world->time().unscaledTime(),
                                           framesBefore_ + world->time().frameCount()};
  });
  EngineSetup setup;
  setup.saveDir = saveDir_;
  setup.dataDir = dataDir_;
  setup.headless = options_.headless;
  InstallEngineServices(*world_, setup);
  // Each life has a new Network service, so a mode forced earlier is applied again, before the
  // game is installed and can ask for it.
  if (forcedNetwork_) world_->Service<engine::Network>().Force(*forcedNetwork_);
  // -1 stands for no start level, as InstallGame acts only on 0 and up. A restart passes the same
  // level again.
  InstallGame(*world_, options_.level.value_or(-1));
}

void GameHost::Shutdown() {
  if (!world_) return;
  world_->Quit();
  // Time and clock belong to the world, so they are read before it is destroyed. The totals grow
  // only after the reset: the trace clock adds them to the dying world's own time and would
  // otherwise count this life twice.
  const double lifeSeconds = world_->time().unscaledTime();
  const std::int64_t lifeFrames = world_->time().frameCount();
  const engine::WallClock::TimePoint clock = world_->clock().UtcNow();
  world_.reset();  // what the teardown traces is stamped with this life's time
  timeBefore_ += lifeSeconds;
  framesBefore_ += lifeFrames;
  sink_.Flush();
  // The next life's clock goes on from where this one stopped.
  options_.clock = engine::WallClock::FormatIso8601(clock);
}

void GameHost::Frame() {
  world_->Step();
  if (afterFrame_) afterFrame_();
  // Fires once per run, on the first frame at or past the asked time, counted over all lives. The
  // 1e-9 absorbs rounding in the summed frame times, which could otherwise delay the shot by a
  // frame. The flag is set first, so a failed write is logged and not tried again.
  if (!options_.screenshot.empty() && !screenshotTaken_ &&
      timeBefore_ + world_->time().unscaledTime() + 1e-9 >= options_.screenshotAt) {
    screenshotTaken_ = true;
    if (auto error = Screenshot(options_.screenshot); !error.empty()) engine::log::Error("{}", error);
  }
}

void GameHost::Restart() {
  Shutdown();
  StartLife();
}

std::optional<engine::CanvasRect> GameHost::ScreenRect(engine::GameObject& object) {
  if (!object.GetComponent<engine::RectTransform>()) {
    const engine::Vec2 p = engine::ScreenCenterOf(object);
    return engine::CanvasRect{p.x, p.y, 0, 0};
  }
  // Two opposite corners are converted and then put in order, so the size stays positive even if
  // an axis flips: corners at y 900 and 700 give y 700 and height 200.
  const engine::CanvasRect r = engine::CanvasRectOf(object);
  const engine::Vec2 a = engine::CanvasPointToScreen(world_.get(), {r.x, r.y});
  const engine::Vec2 b = engine::CanvasPointToScreen(world_.get(), {r.x + r.w, r.y + r.h});
  return engine::CanvasRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float GameHost::ScaleFactor() { return world_->Service<engine::Screen>().scaleFactor(); }
void GameHost::PointerDown(engine::Vec2 px) { world_->Service<engine::Input>().PointerDown(px); }
void GameHost::PointerMove(engine::Vec2 px) { world_->Service<engine::Input>().PointerMove(px); }
void GameHost::PointerUp(engine::Vec2 px) { world_->Service<engine::Input>().PointerUp(px); }
void GameHost::KeyPress(const std::string& name) { world_->Service<engine::Input>().KeyDown(name); }
void GameHost::KeyRelease(const std::string& name) { world_->Service<engine::Input>().KeyUp(name); }

engine::Renderer& GameHost::OffscreenRenderer() {
  const auto& screen = world_->Service<engine::Screen>();
  // Built on first use, kept across restarts, and replaced only when the screen size no longer
  // matches.
  if (!offscreen_ || offscreen_->viewport().PixelWidth() != screen.width() ||
      offscreen_->viewport().PixelHeight() != screen.height()) {
    engine::RenderOptions ro;
    ro.assets = dataDir_;
    offscreen_ = std::make_unique<engine::SoftwareRenderer>(screen.width(), screen.height(), ro);
  }
  return *offscreen_;
}

std::string GameHost::Screenshot(const std::string& file) {
  engine::Renderer* renderer = screenRenderer_;
  if (!renderer) {
    renderer = &OffscreenRenderer();
    engine::DrawList list;
    engine::CollectDrawList(*world_, list);
    renderer->Render(list);
  }
  if (!renderer->SavePng(file)) return "could not write the screenshot " + file;
  return {};
}

std::string GameHost::Network(const std::string& mode) {
  using R = engine::NetworkReachability;
  // Every word but off and cellular means the local network; the script parser has already refused
  // the misspelt ones.
  const R r = mode == "off"        ? R::NotReachable
              : mode == "cellular" ? R::ReachableViaCarrierDataNetwork
                                   : R::ReachableViaLocalAreaNetwork;
  forcedNetwork_ = r;  // kept across a restart, like the machine's own network would be
  world_->Service<engine::Network>().Force(r);
  return {};
}

std::string GameHost::Background(double seconds) {
  world_->Pause(true);
  // The wall clock jumps between pause and resume without a frame being stepped, so the game finds
  // the time gone when it resumes.
  world_->clock().Advance(seconds);
  world_->Pause(false);
  return {};
}

// The script runner takes any non-empty text as an error, so these three commands end a script
// with status 2.
std::string GameHost::Remote(const std::string&, const std::string&) { return "no remote-configuration sandbox yet"; }
std::string GameHost::Attribution(const std::string&) { return "no attribution sandbox yet"; }
std::string GameHost::Ads(const std::string&, const std::string&) { return "no ad sandbox yet"; }

}  // namespace app
