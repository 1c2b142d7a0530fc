#pragma once
// The mini-games' travels (arrow and ring flights, the glide to the hat, a hat-search walk) as
// `tween` trace events {path, op, seconds}, so that a script can see a ring freeze or a walk
// pause. op: "start" (seconds: its length), "kill" (stopped where it is), "complete", "pause",
// "resume".
#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

void TraceTravel(const engine::GameObject& object, std::string_view op, double seconds = -1.0);

}  // namespace game
