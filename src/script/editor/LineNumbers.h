#pragma once

namespace konturin::script {

// How many decimal digits a line's number takes, for the margin that shows the numbers: the
// editor's gutter and the printed script's.
constexpr int DecimalDigits(int number) {
  int digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

}  // namespace konturin::script
