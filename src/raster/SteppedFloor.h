#pragma once

#include <cstdint>

namespace konturin::raster {

// floor(n / d) for d > 0, also for negative n.
inline std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// floor(n / d) for a numerator that grows by the same step at every row: an addition and a
// comparison per row instead of a division. The caller keeps n + rows * step within int64.
class SteppedFloor {
 public:
  SteppedFloor(std::int64_t n, std::int64_t d, std::int64_t step)
      : d_(d),
        q_(FloorDiv(n, d)),
        r_(n - q_ * d),
        step_q_(FloorDiv(step, d)),
        step_r_(step - step_q_ * d) {}

  std::int64_t Value() const { return q_; }

  // Whether the remainder carries follows the step's fraction, which a branch would guess
  // wrong about every other row; the carry is taken as a mask instead.
  void Next() {
    q_ += step_q_;
    r_ += step_r_;
    const std::int64_t carry = -static_cast<std::int64_t>(r_ >= d_);
    r_ -= d_ & carry;
    q_ -= carry;
  }

 private:
  std::int64_t d_;
  std::int64_t q_;
  std::int64_t r_;  // 0 <= r_ < d_
  std::int64_t step_q_;
  std::int64_t step_r_;  // 0 <= step_r_ < d_
};

}  // namespace konturin::raster
