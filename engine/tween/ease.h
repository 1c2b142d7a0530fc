#pragma once
// Easing curves: how a tween's progress in time becomes progress in value.
#include <optional>
#include <string_view>

namespace engine {

// OutQuad is what every tween uses unless told otherwise: quick off the mark, gentle landing.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, InBack, OutBack, OutBounce };

// Progress in value for progress in time t (clamped to 0..1). Always 0 at 0 and 1 at 1; the Back
// curves leave 0..1 in between (that is their overshoot).
float Evaluate(Ease ease, float t);

// The names data files use ("OutBounce" ...), and back.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
