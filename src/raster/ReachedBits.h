#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace konturin::raster {

// One bit a pixel: which pixels the current fill has reached. Every row starts on a word of
// its own, so one word holds 64 neighbouring pixels of one row. Only the words the last fill
// set are cleared before the next one, so a small fill on a big surface stays cheap; after a
// fill of very many runs, the whole mask.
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

  // Calls visit(y, word, bits) for the words of the mask that the fill since Start may have
  // set, each at least once, with their bits; words it did not set may come too, with no bits.
  template <typename Visit>
  void ForEachMarkedWord(Visit visit) const;

 private:
  // Words first..last of row y, set by one call of Mark.
  struct MarkedWords {
    int y;
    int first;
    int last;
  };

  // Start clears this many words for every run that covers no more, which costs less than a
  // loop over the few it covers. The mask has spare words after its last row for them.
  static constexpr int kClearedAtOnce = 4;

  std::size_t RowStart(int y) const { return static_cast<std::size_t>(y) * words_per_row_; }

  int width_ = -1;
  int height_ = -1;
  int words_per_row_ = 0;
  std::vector<std::uint64_t> words_;
  // What the last fill set, one entry a run, until a fill of many runs fills the list: then
  // clearing the whole mask costs less than going through them.
  std::vector<MarkedWords> marked_;
  std::size_t marked_count_ = 0;
  bool overflowed_ = false;
};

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
    row[last] |= to_hi;
    // One store at each end of the words between covers one or two of them alike, so that
    // most runs take no branch that depends on their length; longer runs go through a loop.
    const int between = last - first - 1;
    if (between > 0) {
      row[first + 1] = ~std::uint64_t{0};
      row[last - 1] = ~std::uint64_t{0};
      if (between > 2) std::fill(row + first + 2, row + last - 1, ~std::uint64_t{0});
    }
  }
  if (marked_count_ < marked_.size()) {
    marked_[marked_count_++] = {y, first, last};
  } else {
    overflowed_ = true;
  }
}

template <typename Visit>
void ReachedBits::ForEachMarkedWord(Visit visit) const {
  if (overflowed_) {
    for (int y = 0; y < height_; ++y) {
      for (int word = 0; word < words_per_row_; ++word) visit(y, word, Word(y, word));
    }
    return;
  }
  for (std::size_t i = 0; i < marked_count_; ++i) {
    const MarkedWords& run = marked_[i];
    for (int word = run.first; word <= run.last; ++word) visit(run.y, word, Word(run.y, word));
  }
}

}  // namespace konturin::raster
