#include "raster/PictureParts.h"

namespace konturin::raster {
namespace {

constexpr Pixel kColorBits = 0x00FFFFFFu;

// The runs of one colour along the rows, joined where a run touches one of its colour in the
// row above: a union-find over runs rather than a walk over pixels, as a picture's rows hold a
// few runs each. Every run's parent is a run before it, so the earliest run of a part is its
// root and the parts come out in the order their first pixels come in the picture.
class RunSets {
 public:
  std::int32_t Add() {
    const auto run = static_cast<std::int32_t>(parent_.size());
    parent_.push_back(run);
    return run;
  }

  void Join(std::int32_t a, std::int32_t b) {
    a = Root(a);
    b = Root(b);
    if (a < b) {
      parent_[b] = a;
    } else if (b < a) {
      parent_[a] = b;
    }
  }

  // Numbers the parts in the order of their roots; afterwards Part() gives each run's part.
  int NumberParts() {
    int parts = 0;
    for (std::size_t run = 0; run < parent_.size(); ++run) {
      // A root keeps itself as parent until here; any other run's parent is before it, and
      // already holds its part's number.
      parent_[run] =
          parent_[run] == static_cast<std::int32_t>(run) ? parts++ : parent_[parent_[run]];
    }
    return parts;
  }
  std::int32_t Part(std::int32_t run) const { return parent_[run]; }

 private:
  std::int32_t Root(std::int32_t run) {
    while (parent_[run] != run) {
      parent_[run] = parent_[parent_[run]];
      run = parent_[run];
    }
    return run;
  }

  std::vector<std::int32_t> parent_;
};

}  // namespace

PictureParts::PictureParts(const Surface& picture, TGraphicsColor background)
    : width_(picture.Width()), height_(picture.Height()) {
  const std::size_t w = static_cast<std::size_t>(width_);
  labels_.assign(w * static_cast<std::size_t>(height_), kNone);
  const Pixel blank = ToPixel(background) & kColorBits;
  RunSets runs;
  // First every pixel gets its run's number, each run joined to the runs of its colour above.
  for (int y = 0; y < height_; ++y) {
    const Pixel* row = picture.Row(y);
    const Pixel* above = y > 0 ? picture.Row(y - 1) : nullptr;
    std::int32_t* labels = labels_.data() + static_cast<std::size_t>(y) * w;
    const std::int32_t* labels_above = y > 0 ? labels - w : nullptr;
    for (int x = 0; x < width_;) {
      const Pixel colour = row[x] & kColorBits;
      int end = x + 1;
      while (end < width_ && (row[end] & kColorBits) == colour) ++end;
      if (colour != blank) {
        const std::int32_t run = runs.Add();
        std::int32_t last_above = kNone;
        for (int at = x; at < end; ++at) {
          labels[at] = run;
          // A run above spans several pixels: it is looked at once.
          if (labels_above == nullptr || labels_above[at] == last_above) continue;
          last_above = labels_above[at];
          if (last_above != kNone && (above[at] & kColorBits) == colour) {
            runs.Join(run, last_above);
          }
        }
      }
      x = end;
    }
  }
  // Then each run's number becomes its part's.
  sizes_.assign(static_cast<std::size_t>(runs.NumberParts()), 0);
  colours_.reserve(sizes_.size());
  const Pixel* pixels = picture.Bits();
  for (std::size_t at = 0; at < labels_.size(); ++at) {
    if (labels_[at] == kNone) continue;
    const std::int32_t part = runs.Part(labels_[at]);
    labels_[at] = part;
    if (sizes_[part]++ == 0) colours_.push_back(pixels[at] & kColorBits);
  }
}

}  // namespace konturin::raster
