/*
 * Forwards clicks on its object's Button to the character. The listener is bound at creation and
 * tests both handles at each click, so without a character a click does nothing.
 */
#include "minigames/PlayButton.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "minigames/CharMinigame2.h"

namespace game {

void PlayButton::Describe(engine::ComponentFields<PlayButton>& f) { f.Add("character", &PlayButton::character); }

void PlayButton::OnCreate() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  engine::Handle<PlayButton> self(this);
  button->onClick.AddListener([self] {
    if (self && self->character) self->character->OnClickPlay();
  });
}

}  // namespace game
