/*
 * Makes the random figures that the workloads draw, each set from its own fixed seed. The Make
 * functions draw numbers from a local Random, and the public functions keep the finished vector in
 * a static, so later calls return the same figures. The order of the draws is part of the data:
 * one draw added, dropped or moved changes the figures after it.
 */
#include "common/Figures.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace konturin::bench {
namespace {

constexpr int kLineCount = 100'000;
constexpr int kFigureCount = 10'000;

std::vector<Segment> MakeLines() {
  Random random(1);
  std::vector<Segment> lines;
  lines.reserve(kLineCount);
  for (int i = 0; i < kLineCount; ++i) {
    const int x = random.Between(0, kWidth - 1);
    const int y = random.Between(0, kHeight - 1);
    const double angle = random.Fraction() * 2 * std::numbers::pi;
    // The start is on the surface but the end need not be: from x = 1900 a line may run past the
    // right edge.
    const double length = 90 + 20 * random.Fraction();
    lines.push_back({x, y, x + static_cast<int>(std::lround(length * std::cos(angle))),
                     y + static_cast<int>(std::lround(length * std::sin(angle)))});
  }
  return lines;
}

std::vector<CircleFigure> MakeCircles() {
  Random random(2);
  std::vector<CircleFigure> circles;
  circles.reserve(kFigureCount);
  for (int i = 0; i < kFigureCount; ++i) {
    // Braces evaluate their items from left to right, so x, y and r take their draws in a fixed
    // order. Arguments of a plain function call would not promise that.
    circles.push_back(
        {random.Between(0, kWidth - 1), random.Between(0, kHeight - 1), random.Between(5, 200)});
  }
  return circles;
}

std::vector<BoxFigure> MakeBoxes(std::uint64_t seed) {
  Random random(seed);
  std::vector<BoxFigure> boxes;
  boxes.reserve(kFigureCount);
  for (int i = 0; i < kFigureCount; ++i) {
    const int x = random.Between(0, kWidth - 1);
    const int y = random.Between(0, kHeight - 1);
    const int half_width = random.Between(5, 200);
    const int half_height = random.Between(5, 200);
    // Boxes may hang over the edges: x = 10 with a half width of 200 spans -190 to 210.
    boxes.push_back({x - half_width, y - half_height, x + half_width, y + half_height});
  }
  return boxes;
}

// A corner anywhere in 0..size - 1 and the other one an even, non-zero distance away, also on
// the surface, so that the box's centre and half sides are whole for every peer (a peer's
// ellipse of no width is no ellipse: its scale cannot be undone).
std::pair<int, int> EvenSpan(Random& random, int size) {
  const int first = random.Between(0, size - 1);
  // For size 1920 and first = 5, steps lies in -2..957, so the other end lies in 1..1919. Zero is
  // drawn again, so the size must be at least 4: with size 3 and first = 1 both bounds are 0 and
  // the loop would never end.
  int steps = 0;
  while (steps == 0) steps = random.Between(-first / 2, (size - 1 - first) / 2);
  return {first, first + 2 * steps};
}

std::vector<BoxFigure> MakeBoxesAcross(std::uint64_t seed) {
  Random random(seed);
  std::vector<BoxFigure> boxes;
  boxes.reserve(kFigureCount);
  for (int i = 0; i < kFigureCount; ++i) {
    const auto [x1, x2] = EvenSpan(random, kWidth);
    const auto [y1, y2] = EvenSpan(random, kHeight);
    boxes.push_back({x1, y1, x2, y2});
  }
  return boxes;
}

}  // namespace

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Between(int lo, int hi) {
  // Widened to 64 bits so that hi - lo + 1 cannot overflow an int. lo must not exceed hi, as hi =
  // lo - 1 would give a range of 0 to divide by. Between(5, 200) has a range of 196 and adds
  // 0..195 to 5.
  const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
  return static_cast<int>(lo + static_cast<std::int64_t>(Next() % range));
}

// Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53 and
// never rounds up to 1.
double Random::Fraction() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

const std::vector<Segment>& HundredPixelLines() {
  // Made on the first call, which therefore pays for generating the figures.
  static const std::vector<Segment> lines = MakeLines();
  return lines;
}

const std::vector<CircleFigure>& Circles() {
  static const std::vector<CircleFigure> circles = MakeCircles();
  return circles;
}

const std::vector<BoxFigure>& EllipseBoxes() {
  static const std::vector<BoxFigure> boxes = MakeBoxes(3);
  return boxes;
}

const std::vector<BoxFigure>& RectangleBoxes() {
  static const std::vector<BoxFigure> boxes = MakeBoxes(4);
  return boxes;
}

const std::vector<BoxFigure>& EllipseBoxesAcross() {
  static const std::vector<BoxFigure> boxes = MakeBoxesAcross(5);
  return boxes;
}

const std::vector<BoxFigure>& RectangleBoxesAcross() {
  static const std::vector<BoxFigure> boxes = MakeBoxesAcross(6);
  return boxes;
}

}  // namespace konturin::bench
