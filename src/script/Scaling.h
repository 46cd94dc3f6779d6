#pragma once

#include <cstdint>

namespace konturin::script {

// The zoom factors the front ends offer: every whole number from the first to the last.
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 10;

// A script value times the zoom factor, rounded to the nearest whole number (ties to even) and
// cut to its low 32 bits: a product outside the 32-bit range wraps around instead of failing.
std::int32_t Scaled(std::int32_t v, double s);

}  // namespace konturin::script
