#include "script/Scaling.h"

#include <cmath>
#include <cstdint>

namespace konturin::script {
namespace {

constexpr double kTwoTo32 = 4294967296.0;
// Well inside the range where converting a whole double to int64 is defined.
constexpr double kDirectLimit = 9.0e18;

}  // namespace

std::int32_t Scaled(std::int32_t v, double s) {
  // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
  double rounded = std::nearbyint(static_cast<double>(v) * s);
  if (!(std::fabs(rounded) < kDirectLimit)) {
    // fmod is exact, so the low 32 bits survive even for products beyond int64.
    rounded = std::fmod(rounded, kTwoTo32);
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
}

}  // namespace konturin::script
