/*
 * Ties each mini-game component class to a string name in the registry it is given. Each name is
 * spelled like its class but is a separate literal, so renaming a class does not change it.
 */
#include "minigames/Register.h"

#include "minigames/Arrow.h"
#include "minigames/Ball.h"
#include "minigames/CharMinigame2.h"
#include "minigames/CharRunner.h"
#include "minigames/Minigame3Controller.h"
#include "minigames/PlayButton.h"
#include "minigames/SearchHat.h"
#include "minigames/SpawnVong.h"
#include "minigames/Vong.h"

namespace game {

void RegisterMinigameComponents(engine::ComponentRegistry& r) {
  r.Add<CharMinigame2>("CharMinigame2");
  r.Add<Arrow>("Arrow");
  r.Add<PlayButton>("PlayButton");
  r.Add<CharRunner>("CharRunner");
  r.Add<Minigame3Controller>("Minigame3Controller");
  r.Add<SpawnVong>("SpawnVong");
  r.Add<Vong>("Vong");
  r.Add<Ball>("Ball");
  r.Add<SearchHat>("SearchHat");
}

}  // namespace game
