#include "raster/ReachedBits.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace konturin::raster {

namespace {

// A fill that sets more runs than one for every this many words of the mask leaves it cheaper
// to clear all at once than run by run.
constexpr std::size_t kWordsPerListedRun = 8;

}  // namespace

void ReachedBits::Start(int width, int height) {
  if (width != width_ || height != height_) {
    // Both buffers are made before anything is kept, so that a failed allocation leaves the
    // mask of the old size whole.
    const int words_per_row = (width + kWordBits - 1) / kWordBits;
    std::vector<std::uint64_t> words(
        static_cast<std::size_t>(words_per_row) * static_cast<std::size_t>(height) +
            kClearedAtOnce - 1,
        0);
    std::vector<MarkedWords> marked(words.size() / kWordsPerListedRun + 1);
    width_ = width;
    height_ = height;
    words_per_row_ = words_per_row;
    words_ = std::move(words);
    marked_ = std::move(marked);
  } else if (overflowed_) {
    std::fill(words_.begin(), words_.end(), 0);
  } else {
    for (std::size_t i = 0; i < marked_count_; ++i) {
      const MarkedWords& run = marked_[i];
      std::uint64_t* words = words_.data() + RowStart(run.y) + run.first;
      const int count = run.last - run.first + 1;
      if (count <= kClearedAtOnce) {
        std::fill_n(words, kClearedAtOnce, 0);
      } else {
        std::fill_n(words, count, 0);
      }
    }
  }
  marked_count_ = 0;
  overflowed_ = false;
}

}  // namespace konturin::raster
