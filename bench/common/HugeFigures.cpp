#include "common/HugeFigures.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace konturin::bench {
namespace {

// Compares a picture with a band: pixels at distance <= `must` from the band's middle must be
// painted, pixels at distance > `may` must not be.
Verdict CheckBand(const PaintedAt& painted, int (*distance)(int x, int y), int must, int may) {
  long missing = 0;
  long stray = 0;
  long any = 0;
  int farthest = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int d = distance(x, y);
      const bool is_painted = painted(x, y);
      any += is_painted ? 1 : 0;
      if (d <= must && !is_painted) ++missing;
      if (d > may && is_painted) {
        ++stray;
        farthest = std::max(farthest, d);
      }
    }
  }
  if (missing == 0 && stray == 0) return {true, "right picture"};
  std::ostringstream text;
  text << "wrong picture:";
  if (any == 0) {
    text << " nothing drawn";
    return {false, text.str()};
  }
  if (missing > 0) text << " " << missing << " pixels of the figure missing";
  if (missing > 0 && stray > 0) text << ",";
  if (stray > 0) text << " " << stray << " pixels painted off it, up to " << farthest << " px away";
  return {false, text.str()};
}

int AlwaysFar(int /*x*/, int /*y*/) { return 1; }
int FromCrossingRow(int /*x*/, int y) { return std::abs(y - kCrossingRow); }
// |x - y| <= 2 is the exact band; steps of it are what the slack is counted in.
int FromDiagonal(int x, int y) { return std::abs(x - y); }

}  // namespace

Verdict CheckHugeCircle(const PaintedAt& painted) { return CheckBand(painted, AlwaysFar, -1, 0); }

Verdict CheckCrossingCircle(const PaintedAt& painted, Slack slack) {
  return slack == Slack::Exact ? CheckBand(painted, FromCrossingRow, 1, 1)
                               : CheckBand(painted, FromCrossingRow, 0, 2);
}

Verdict CheckDiagonal(const PaintedAt& painted, Slack slack) {
  return slack == Slack::Exact ? CheckBand(painted, FromDiagonal, 2, 2)
                               : CheckBand(painted, FromDiagonal, 1, 3);
}

}  // namespace konturin::bench
