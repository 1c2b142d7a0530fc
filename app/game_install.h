#pragma once
// Puts the game into a world that has its engine services: the game's component types, the
// scenes, the persistent services object, and the boot scene.
namespace engine {
class World;
}

namespace app {

// Registers the game's components and scenes, creates "Services" and asks for the first scene
// ("Loading", or the level scene at `level` when it is set).
void InstallGame(engine::World& world, int level = -1);

}  // namespace app
