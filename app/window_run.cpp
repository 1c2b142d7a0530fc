#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/game_host.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/input.h"
#include "engine/device/network.h"
#include "engine/device/screen.h"
#include "engine/render/device_feed.h"
#include "engine/render/renderer_sprite_info.h"
#include "engine/render/window.h"
#include "engine/render/window_renderer.h"
#include "engine/ui/draw_collection.h"
#include "engine/ui/sprite_info.h"

namespace app {
namespace {

// What the window does beyond feeding input: closing, pausing, and the network key.
class WindowControls final : public engine::WindowListener {
 public:
  explicit WindowControls(GameHost& host) : host_(host) {}
  void OnKeyDown(const std::string& name) override {
    // "n" pretends the network is gone (and back), to try the offline paths of the game.
    if (name == "n") {
      offline_ = !offline_;
      host_.Network(offline_ ? "off" : "wifi");
      engine::log::Info("network {}", offline_ ? "off (press n again to bring it back)" : "back");
    }
  }
  void OnFocus(bool gained) override { host_.world().Pause(!gained); }
  void OnQuit() override { quit = true; }
  bool quit = false;

 private:
  GameHost& host_;
  bool offline_ = false;
};

}  // namespace

int RunWindow(const Options& options) {
  std::vector<ScriptCommand> commands;
  if (!options.script.empty()) {
    try {
      commands = LoadScript(options.script);
    } catch (const ScriptError& e) {
      std::cerr << e.what() << std::endl;
      return 2;
    }
  }
  GameHost host(options);
  host.Launch();
  engine::WindowOptions wo;
  wo.width = options.windowWidth;
  wo.height = options.windowHeight;
  engine::Window window(wo);
  engine::RenderOptions ro;
  ro.assets = host.dataDir();
  engine::WindowRenderer renderer(window, ro);
  host.SetScreenRenderer(&renderer);
  engine::RendererSpriteInfo sprites(renderer);

  auto& world = host.world();
  const auto geometry = window.geometry();
  world.Service<engine::Screen>().SetSize(geometry.pixelWidth, geometry.pixelHeight);
  if (auto* sizes = world.FindService<engine::SpriteSizes>()) sizes->SetSource(&sprites);
  // Unloading unused assets also drops the sprites and texts nothing drew lately.
  world.Service<engine::AssetCatalogue>().AddUnloadListener([&renderer] { renderer.UnloadUnused(); });
  WindowControls controls(host);
  engine::DeviceFeed feed(world.Service<engine::Input>(), world.Service<engine::Screen>(), &controls);

  engine::DrawList list;
  const auto draw = [&] {
    list.Clear();
    engine::CollectDrawList(world, list);
    renderer.Render(list);
  };
  if (!options.script.empty()) {
    // A scripted window run: the script's fixed steps, each frame drawn, so what a headless run
    // checks can be watched (and screenshotted) in the window.
    host.SetAfterFrame([&] {
      window.PumpEvents(feed);
      draw();
    });
    ScriptRunner runner(host, options.seconds);
    const int status = runner.Run(commands);
    host.SetAfterFrame(nullptr);
    host.SetScreenRenderer(nullptr);
    host.Shutdown();
    return status;
  }
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  bool screenshotTaken = false;
  while (!controls.quit) {
    window.PumpEvents(feed);
    const Uint64 now = SDL_GetPerformanceCounter();
    // Real frame time, capped so that a stall (a dragged window) does not jump the game.
    const double dt = std::clamp(static_cast<double>(now - last) / frequency, 1.0 / 240.0, 0.1);
    last = now;
    world.Step(dt);
    draw();
    if (!options.screenshot.empty() && !screenshotTaken && world.time().unscaledTime() >= options.screenshotAt) {
      screenshotTaken = true;
      if (auto error = host.Screenshot(options.screenshot); !error.empty()) engine::log::Error("{}", error);
    }
    if (options.seconds && world.time().unscaledTime() >= *options.seconds) break;
  }
  host.SetScreenRenderer(nullptr);
  host.Shutdown();
  return 0;
}

}  // namespace app
