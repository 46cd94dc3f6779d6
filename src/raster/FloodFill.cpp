#include "raster/FloodFill.h"

#include <algorithm>
#include <bit>

namespace konturin::raster {

namespace {

constexpr int kWordBits = ReachedBits::kWordBits;
constexpr std::uint64_t kAllBits = ~std::uint64_t{0};
// How far the ends of a run are looked for a pixel at a time before a word at a time.
constexpr int kNearPixels = 4;
static_assert(kWordBits == kBlockPixels);

}  // namespace

// One fill's view of the surface, the mask and the stack. Rows are looked at a word of the
// mask at a time: 64 pixels, closed where reached, of the border colour or past the edge.
class FloodFiller::Pass {
 public:
  Pass(const BorderScanner& scanner, Surface& surface, ReachedBits& reached,
       std::vector<Pending>& pending, TGraphicsColor border, Pixel paint)
      : scanner_(scanner),
        surface_(surface),
        reached_(reached),
        pending_(pending),
        border_(ToPixel(border) & kRgbMask),
        paint_(paint),
        width_(surface.Width()),
        height_(surface.Height()) {}

  void Run(int x, int y) {
    const RowView row = RowAt(y);
    if (NextOpen(row, x, x) != x) return;
    const int left = ReachLeft(row, x);
    const int right = PaintRun(row, left, 0);
    Push(y + 1, left, right, 1);
    Push(y - 1, left, right, -1);
    while (!pending_.empty()) {
      const Pending next = pending_.back();
      pending_.pop_back();
      Explore(next);
    }
  }

 private:
  // One row of the surface and of the mask, found once for all the looks at it.
  struct RowView {
    int y;
    Pixel* pixels;
    const std::uint64_t* reached;
  };

  RowView RowAt(int y) { return {y, surface_.Row(y), reached_.Row(y)}; }

  std::uint64_t Closed(const RowView& row, int word) const {
    const int first = word * kWordBits;
    const int count = std::min(kWordBits, width_ - first);
    std::uint64_t closed =
        row.reached[word] | scanner_.border_bits(row.pixels + first, count, border_);
    if (count < kWordBits) closed |= kAllBits << count;
    return closed;
  }

  bool OpenAt(const RowView& row, int x) const {
    const auto at = static_cast<unsigned>(x);
    const bool reached = (row.reached[at / kWordBits] >> (at % kWordBits) & 1) != 0;
    return !reached && (row.pixels[at] & kRgbMask) != border_;
  }

  // The first open pixel of x..last in the row, or last + 1 when there is none. Most runs
  // begin right at x or a pixel or two on, where a look at single pixels costs less than a
  // word's.
  int NextOpen(const RowView& row, int x, int last) const {
    for (const int near = std::min(last, x + kNearPixels); x <= near; ++x) {
      if (OpenAt(row, x)) return x;
    }
    if (x > last) return last + 1;
    for (int word = x / kWordBits; word * kWordBits <= last; ++word) {
      const int skip = word == x / kWordBits ? x % kWordBits : 0;
      const std::uint64_t open = ~Closed(row, word) & (kAllBits << skip);
      if (open != 0) return std::min(word * kWordBits + std::countr_zero(open), last + 1);
    }
    return last + 1;
  }

  // The first pixel of the open run that ends at the open pixel x.
  int ReachLeft(const RowView& row, int x) const {
    for (const int near = std::max(0, x - kNearPixels); x > near; --x) {
      if (!OpenAt(row, x - 1)) return x;
    }
    if (x == 0) return 0;
    for (int word = (x - 1) / kWordBits; word >= 0; --word) {
      const int keep = word == (x - 1) / kWordBits ? (x - 1) % kWordBits : kWordBits - 1;
      const std::uint64_t closed = Closed(row, word) & (kAllBits >> (kWordBits - 1 - keep));
      if (closed != 0) return word * kWordBits + (kWordBits - std::countl_zero(closed));
    }
    return 0;
  }

  // Paints the open run from its first pixel, `left`, on and returns its last pixel. The fill
  // looks at row y + dy next; the processor fetches rows ahead of a pass that goes down the
  // surface, not up it.
  int PaintRun(const RowView& row, int left, int dy) {
    const int word = left / kWordBits;
    const int first = word * kWordBits;
    const Pixel* ahead = dy < 0 && row.y > 0 ? row.pixels - width_ + first : nullptr;
    const int end = scanner_.paint_run(row.pixels + first, row.reached + word, left - first,
                                       width_ - first, border_, paint_, ahead);
    const int right = first + end - 1;
    reached_.Mark(row.y, left, right);
    return right;
  }

  void Push(int y, int x1, int x2, int dy) {
    if (y >= 0 && y < height_) pending_.push_back({y, x1, x2, dy});
  }

  // Paints the open runs of row p.y that touch p.x1..p.x2. A run may stick out past the
  // parent run; only the parts that stick out need a look back at the parent's row.
  void Explore(const Pending& p) {
    const RowView row = RowAt(p.y);
    int x = NextOpen(row, p.x1, p.x2);
    while (x <= p.x2) {
      const int left = x == p.x1 ? ReachLeft(row, x) : x;
      const int right = PaintRun(row, left, p.dy);
      Push(p.y + p.dy, left, right, p.dy);
      if (left < p.x1) Push(p.y - p.dy, left, p.x1 - 1, -p.dy);
      if (right > p.x2) Push(p.y - p.dy, p.x2 + 1, right, -p.dy);
      x = NextOpen(row, right + 2, p.x2);
    }
  }

  const BorderScanner scanner_;  // a copy: one load less for every call
  Surface& surface_;
  ReachedBits& reached_;
  std::vector<Pending>& pending_;
  Pixel border_;
  Pixel paint_;
  int width_;
  int height_;
};

void FloodFiller::Fill(Surface& surface, std::int64_t x, std::int64_t y, TGraphicsColor border,
                       Pixel paint) {
  filled_ = surface.Contains(x, y);
  if (!filled_) return;
  reached_.Start(surface.Width(), surface.Height());
  pending_.clear();
  Pass(scanner_, surface, reached_, pending_, border, paint)
      .Run(static_cast<int>(x), static_cast<int>(y));
}

void FloodFiller::PaintFilled(Surface& target, Pixel pixel) const {
  if (!filled_) return;
  reached_.ForEachMarkedWord([&target, pixel](int y, int word, std::uint64_t bits) {
    Pixel* row = target.Row(y) + word * kWordBits;
    // Run by run: a fill's words are mostly whole runs of set bits.
    while (bits != 0) {
      const int lo = std::countr_zero(bits);
      const int length = std::countr_one(bits >> lo);
      std::fill_n(row + lo, length, pixel);
      bits = length + lo >= kWordBits ? 0 : bits & (kAllBits << (lo + length));
    }
  });
}

}  // namespace konturin::raster
