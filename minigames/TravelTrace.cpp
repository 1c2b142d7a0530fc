/*
 * Writes one `tween` event to the trace of the object's world, and does nothing for an object that
 * is in no world.
 */
#include "minigames/TravelTrace.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "frame/TraceValues.h"

namespace game {

void TraceTravel(const engine::GameObject& object, std::string_view op, double seconds) {
  engine::World* world = object.world();
  if (!world) return;
  engine::Trace::Json fields = {{"path", object.Path()}, {"op", op}};
  // A negative length, the default, leaves the field out instead of writing a false duration.
  if (seconds >= 0.0) fields["seconds"] = Rounded(static_cast<float>(seconds));
  world->trace().Emit("tween", std::move(fields));
}

}  // namespace game
