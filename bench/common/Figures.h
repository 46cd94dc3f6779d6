#pragma once

#include <cstdint>
#include <vector>

namespace konturin::bench {

// Every workload draws on a surface of this size unless it says otherwise.
inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;

struct Segment {
  int x1, y1, x2, y2;
};

struct CircleFigure {
  int x, y, r;
};

// Two opposite corners, in no particular order.
struct BoxFigure {
  int x1, y1, x2, y2;
};

// SplitMix64: tiny and the same on every standard library, so every peer and every run gets
// exactly the same figures.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in lo..hi, both inclusive.
  int Between(int lo, int hi);
  // Uniform in [0, 1).
  double Fraction();

 private:
  std::uint64_t state_;
};

// The figures of the workloads, made once from fixed seeds and shared by all peers.
const std::vector<Segment>& HundredPixelLines();  // 100,000 lines of 90 to 110 px
const std::vector<CircleFigure>& Circles();       // 10,000 circles, radius 5 to 200
const std::vector<BoxFigure>& EllipseBoxes();     // 10,000 boxes, half sides 5 to 200
const std::vector<BoxFigure>& RectangleBoxes();   // 10,000 boxes, half sides 5 to 200
// 10,000 boxes each, both corners anywhere on the surface (sides an even number of pixels).
const std::vector<BoxFigure>& EllipseBoxesAcross();
const std::vector<BoxFigure>& RectangleBoxesAcross();

}  // namespace konturin::bench
