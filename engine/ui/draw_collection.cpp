/*
 * Draws each element of the UI walk in the order the walk returns them.
 */
#include "engine/ui/draw_collection.h"

#include "engine/ui/draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

void CollectDrawList(const World& world, DrawList& list) {
  for (const UiElement& e : CollectUi(world)) e.graphic->Draw(list, e.context);
}

}  // namespace engine
