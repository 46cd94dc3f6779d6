// The fill's mask of reached pixels on its own: which bits a run sets, and that the next fill
// finds every bit clear again, whether the last one set a few runs or too many to list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "raster/ReachedBits.h"

namespace konturin::raster {
namespace {

// Five words a row, the last of them partly past the row's end.
constexpr int kWidth = 4 * ReachedBits::kWordBits + 44;
// Rows enough for the runs of a small fill to be listed one by one.
constexpr int kHeight = 64;

using Run = std::pair<int, int>;  // lo..hi, both inclusive

// The first bit of the mask that is not as `set(x, y)` says, as "x,y", or "".
template <typename SetFn>
std::string FirstWrongBit(const ReachedBits& bits, SetFn set) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < bits.WordsPerRow() * ReachedBits::kWordBits; ++x) {
      const bool got =
          (bits.Word(y, x / ReachedBits::kWordBits) >> (x % ReachedBits::kWordBits) & 1) != 0;
      if (got != set(x, y)) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

struct MarkCase {
  const char* name;
  std::vector<Run> runs;  // marked in this order on row 1
};

// Runs inside a word, up to and across its ends, over two to all five words of the row, and
// runs that share a word with one marked before, whose bits must stay.
const MarkCase kMarkCases[] = {
    {"one pixel", {{0, 0}}},
    {"inside a word", {{3, 9}}},
    {"up to a word's end", {{60, 63}}},
    {"a whole word", {{64, 127}}},
    {"across one boundary", {{63, 64}}},
    {"two words, none between", {{60, 70}}},
    {"one word between", {{10, 150}}},
    {"two words between", {{10, 200}}},
    {"three words between", {{1, kWidth - 1}}},
    {"the whole row", {{0, kWidth - 1}}},
    {"beside a run in the same words", {{0, 5}, {7, 130}, {132, 140}}},
    {"between two runs", {{0, 5}, {250, 260}, {7, 248}}},
};

class ReachedBitsMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ReachedBitsMark, SetsTheRunsBitsAndNoOthers) {
  const MarkCase& c = GetParam();
  ReachedBits bits;
  bits.Start(kWidth, kHeight);
  for (const auto& [lo, hi] : c.runs) bits.Mark(1, lo, hi);
  EXPECT_EQ(FirstWrongBit(bits,
                          [&](int x, int y) {
                            if (y != 1) return false;
                            for (const auto& [lo, hi] : c.runs) {
                              if (x >= lo && x <= hi) return true;
                            }
                            return false;
                          }),
            "");
}

std::string CaseName(const ::testing::TestParamInfo<MarkCase>& param) {
  std::string name = param.param.name;
  for (char& c : name) {
    if (c == ' ' || c == ',' || c == '\'') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, ReachedBitsMark, ::testing::ValuesIn(kMarkCases), CaseName);

const auto kNoneSet = [](int, int) { return false; };

TEST(ReachedBits, StartClearsWhatAFillOfAFewRunsSet) {
  ReachedBits bits;
  bits.Start(kWidth, kHeight);
  // Runs of one to five words, the last of them at the end of the mask.
  for (int y = 0; y < 5; ++y) bits.Mark(y * 3, 20 + y, 20 + y + y * ReachedBits::kWordBits);
  bits.Mark(kHeight - 1, kWidth - 1, kWidth - 1);
  bits.Start(kWidth, kHeight);
  EXPECT_EQ(FirstWrongBit(bits, kNoneSet), "");
}

TEST(ReachedBits, StartClearsWhatAFillOfTooManyRunsToListSet) {
  ReachedBits bits;
  bits.Start(kWidth, kHeight);
  // A run at every other pixel: far more runs than the mask has words.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = y % 2; x < kWidth; x += 2) bits.Mark(y, x, x);
  }
  bits.Start(kWidth, kHeight);
  EXPECT_EQ(FirstWrongBit(bits, kNoneSet), "");
  // And the fill after that one lists its runs again.
  bits.Mark(2, 100, 200);
  bits.Start(kWidth, kHeight);
  EXPECT_EQ(FirstWrongBit(bits, kNoneSet), "");
}

}  // namespace
}  // namespace konturin::raster
