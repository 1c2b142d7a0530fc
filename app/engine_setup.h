#pragma once
// Gives a new world the engine services of one process life, in the order they depend on
// each other.
#include <string>

namespace engine {
class World;
}

namespace app {

struct EngineSetup {
  std::string saveDir;
  std::string dataDir;
  bool headless = true;  // no window, no sound card; the network reported as a local one
  int screenWidth = 1080;
  int screenHeight = 1920;
};

void InstallEngineServices(engine::World& world, const EngineSetup& setup);
// Every scene file of the assets, once the game has added its component types.
void RegisterScenes(engine::World& world);

}  // namespace app
