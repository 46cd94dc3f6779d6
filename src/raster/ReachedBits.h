#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace konturin::raster {

// One bit a pixel: which pixels the current fill has reached. Every row starts on a word of
// its own, so one word holds 64 neighbouring pixels of one row. Only the words the last fill
// set are cleared before the next one, so a small fill on a big surface stays cheap.
class ReachedBits {
 public:
  static constexpr int kWordBits = 64;

  // Clears every bit for a fill on a surface of this size.
  void Start(int width, int height);

  int WordsPerRow() const { return words_per_row_; }
  const std::uint64_t* Row(int y) const { return words_.data() + RowStart(y); }
  std::uint64_t Word(int y, int word) const { return words_[RowStart(y) + word]; }

  // Sets the bits lo..hi of row y, both ends inclusive. Inline: every run of every fill
  // comes through here.
  void Mark(int y, int lo, int hi);

 private:
  // Words first..last of a row; empty when first > last.
  struct WordRange {
    int first;
    int last;
  };
  static constexpr WordRange kClean = {1, 0};

  static void FillWords(std::uint64_t* words, int count, std::uint64_t value);

  std::size_t RowStart(int y) const { return static_cast<std::size_t>(y) * words_per_row_; }

  int width_ = -1;
  int height_ = -1;
  int words_per_row_ = 0;
  std::vector<std::uint64_t> words_;
  std::vector<WordRange> dirty_;  // per row: the words the last fill may have set
  std::vector<int> dirty_rows_;
};

// A fill covers a few words of most rows, and a call of memset costs more than their stores.
inline void ReachedBits::FillWords(std::uint64_t* words, int count, std::uint64_t value) {
  constexpr int kFew = 4;
  if (count > kFew) {
    std::fill_n(words, count, value);
    return;
  }
  for (int i = 0; i < kFew; ++i) {
    if (i < count) words[i] = value;
  }
}

inline void ReachedBits::Mark(int y, int lo, int hi) {
  std::uint64_t* row = words_.data() + RowStart(y);
  const int first = lo / kWordBits;
  const int last = hi / kWordBits;
  const std::uint64_t from_lo = ~std::uint64_t{0} << (lo % kWordBits);
  const std::uint64_t to_hi = ~std::uint64_t{0} >> (kWordBits - 1 - hi % kWordBits);
  if (first == last) {
    row[first] |= from_lo & to_hi;
  } else {
    row[first] |= from_lo;
    FillWords(row + first + 1, last - first - 1, ~std::uint64_t{0});
    row[last] |= to_hi;
  }
  WordRange& dirty = dirty_[y];
  if (dirty.first > dirty.last) {
    dirty_rows_.push_back(y);
    dirty = {first, last};
  } else {
    dirty = {std::min(dirty.first, first), std::max(dirty.last, last)};
  }
}

}  // namespace konturin::raster
