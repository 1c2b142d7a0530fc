#include "app/game_install.h"

#include "app/engine_setup.h"
#include "characters/Register.h"
#include "characters/pinki/PinkiRegister.h"
#include "engine/assets/asset_catalogue.h"
#include "engine/core/world.h"
#include "frame/Register.h"
#include "level/HomeRegister.h"
#include "level/LevelStart.h"
#include "level/Register.h"
#include "minigames/Register.h"

namespace app {

void InstallGame(engine::World& world, int level) {
  auto& assets = world.Service<engine::AssetCatalogue>();
  auto& types = assets.components();
  game::RegisterFrameComponents(types);
  game::RegisterLevelComponents(types);
  game::RegisterHomeComponents(types);
  game::RegisterCharacterComponents(types);
  game::RegisterPinkiComponents(types);
  game::RegisterMinigameComponents(types);
  RegisterScenes(world);
  // The services live for the whole run, created before the first scene.
  world.AddRoot(assets.Build("Services"), world.persistentScene());
  auto boot = world.LoadSceneAsync("Loading");
  // --level: the boot scene brings the persistent players and UI, then the level scene is
  // entered the way a level button enters it.
  if (level >= 0) boot->completed.push_back([level] { game::StartInLevel(level); });
}

}  // namespace app
