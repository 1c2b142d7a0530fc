#pragma once
// How the game writes numbers into the trace.
#include <cmath>

namespace game {

// Volumes and fractions to three decimals, so a trace reads 0.6 and not 0.6000000238.
inline double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

}  // namespace game
