#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "common/Figures.h"

namespace konturin::bench {

// Workload 7: figures whose coordinates reach the ends of the 32-bit range.

// A circle of this radius around a point just beyond the surface's bottom-right corner: the
// whole surface lies deep inside it, so nothing of it may show.
inline constexpr int kHugeRadius = 2'000'000'000;
inline constexpr int kHugeCentreX = kWidth + 80;
inline constexpr int kHugeCentreY = kHeight + 20;

// A circle of radius 10^9 whose lowest point is (kWidth / 2, kCrossingRow): across the
// surface it is flat to within a thousandth of a pixel, so it must show as a straight band
// three pixels thick along that row. (A radius of 2·10^9 cannot reach the surface here: its
// box would leave the 32-bit range.)
inline constexpr int kCrossingRadius = 1'000'000'000;
inline constexpr int kCrossingRow = kHeight / 2;
inline constexpr int kCrossingCentreX = kWidth / 2;
inline constexpr int kCrossingCentreY = kCrossingRow - kCrossingRadius;

// The line from the lowest to the highest 32-bit point: it is exactly y = x, so it must show
// as the band |x - y| <= 2 (pixel centres within 1.5 of the line).
inline constexpr int kMinCoordinate = std::numeric_limits<std::int32_t>::min();
inline constexpr int kMaxCoordinate = std::numeric_limits<std::int32_t>::max();

// Whether the pixel (x, y) of a kWidth x kHeight picture drawn on a blank one was painted.
using PaintedAt = std::function<bool(int x, int y)>;

// "right picture", or "wrong picture: " and what is wrong. Peers are judged with a pixel of
// slack on each side of a band, since their pens round differently from ours; our own pictures
// must be exact.
struct Verdict {
  bool right = false;
  std::string text;
};

enum class Slack { Exact, Peer };

Verdict CheckHugeCircle(const PaintedAt& painted);
Verdict CheckCrossingCircle(const PaintedAt& painted, Slack slack);
Verdict CheckDiagonal(const PaintedAt& painted, Slack slack);

}  // namespace konturin::bench
