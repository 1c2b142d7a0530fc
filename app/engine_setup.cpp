#include "app/engine_setup.h"

#include "engine/core/world.h"
#include "engine/device/network.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/save_database.h"
#include "engine/tween/tween_system.h"

namespace app {

void InstallEngineServices(engine::World& world, const EngineSetup& setup) {
  world.AddService<engine::SaveDatabase>(setup.saveDir).Attach(world);
  world.AddService<engine::Network>(world, !setup.headless);
  engine::TweenSystem::Of(world);
  engine::PhysicsWorld::Of(world);
}

}  // namespace app
