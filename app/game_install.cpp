#include "app/game_install.h"

#include "app/engine_setup.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/world.h"
#include "frame/Register.h"

namespace app {

void InstallGame(engine::World& world, int /*level*/) {
  auto& assets = world.Service<engine::AssetCatalogue>();
  game::RegisterFrameComponents(assets.components());
  RegisterScenes(world);
  // The services live for the whole run, created before the first scene.
  world.AddRoot(assets.Build("Services"), world.persistentScene());
  world.LoadSceneAsync("Loading");
}

}  // namespace app
