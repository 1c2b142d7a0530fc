#pragma once
// The jump mini-game's play button: a click on the Button of its object is the character's
// OnClickPlay. It binds itself, as the button belongs to the mini-game's own layout.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/registry.h"

namespace game {

class CharMinigame2;

class PlayButton : public engine::Component {
 public:
  static void Describe(engine::ComponentFields<PlayButton>& f);
  std::string_view TypeName() const override { return "PlayButton"; }

  engine::Handle<CharMinigame2> character;

 protected:
  void OnCreate() override;
};

}  // namespace game
