#include "raster/ReachedBits.h"

#include <algorithm>

namespace konturin::raster {

void ReachedBits::Start(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    words_per_row_ = (width + kWordBits - 1) / kWordBits;
    words_.assign(RowStart(height), 0);
    dirty_.assign(static_cast<std::size_t>(height), kClean);
    dirty_rows_.clear();
    return;
  }
  for (const int y : dirty_rows_) {
    const WordRange range = dirty_[y];
    FillWords(words_.data() + RowStart(y) + range.first, range.last - range.first + 1, 0);
    dirty_[y] = kClean;
  }
  dirty_rows_.clear();
}

}  // namespace konturin::raster
