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
    if (NextOpen(y, x, x) != x) return;
    const int left = ReachLeft(y, x);
    const int right = PaintRun(y, left, 0);
    Push(y + 1, left, right, 1);
    Push(y - 1, left, right, -1);
    while (!pending_.empty()) {
      const Pending next = pending_.back();
      pending_.pop_back();
      Explore(next);
    }
  }

 private:
  // A row's ends, its open run and the next one often share a word, so the last word looked
  // at is kept. Painting only closes pixels, so its reached bits keep it exact.
  struct KnownWord {
    int y = -1;
    int word = -1;
    std::uint64_t closed = 0;
  };

  std::uint64_t Closed(int y, int word) {
    if (known_.y == y && known_.word == word) return known_.closed;
    const int first = word * kWordBits;
    const int count = std::min(kWordBits, width_ - first);
    std::uint64_t closed =
        reached_.Word(y, word) | scanner_.border_bits(surface_.Row(y) + first, count, border_);
    if (count < kWordBits) closed |= kAllBits << count;
    known_ = {y, word, closed};
    return closed;
  }

  bool OpenAt(int y, int x) const {
    const bool reached = (reached_.Word(y, x / kWordBits) >> (x % kWordBits) & 1) != 0;
    return !reached && (surface_.Row(y)[x] & kRgbMask) != border_;
  }

  // The first open pixel of x..last in row y, or last + 1 when there is none. Most runs begin
  // right at x or a pixel or two on, where a look at single pixels costs less than a word's.
  int NextOpen(int y, int x, int last) {
    for (const int near = std::min(last, x + kNearPixels); x <= near; ++x) {
      if (OpenAt(y, x)) return x;
    }
    if (x > last) return last + 1;
    for (int word = x / kWordBits; word * kWordBits <= last; ++word) {
      const int skip = word == x / kWordBits ? x % kWordBits : 0;
      const std::uint64_t open = ~Closed(y, word) & (kAllBits << skip);
      if (open != 0) return std::min(word * kWordBits + std::countr_zero(open), last + 1);
    }
    return last + 1;
  }

  // The first pixel of the open run that ends at the open pixel x.
  int ReachLeft(int y, int x) {
    for (const int near = std::max(0, x - kNearPixels); x > near; --x) {
      if (!OpenAt(y, x - 1)) return x;
    }
    if (x == 0) return 0;
    for (int word = (x - 1) / kWordBits; word >= 0; --word) {
      const int keep = word == (x - 1) / kWordBits ? (x - 1) % kWordBits : kWordBits - 1;
      const std::uint64_t closed = Closed(y, word) & (kAllBits >> (kWordBits - 1 - keep));
      if (closed != 0) return word * kWordBits + (kWordBits - std::countl_zero(closed));
    }
    return 0;
  }

  // Paints the open run from its first pixel, `left`, on and returns its last pixel. The fill
  // looks at row y + dy next; the processor fetches rows ahead of a pass that goes down the
  // surface, not up it.
  int PaintRun(int y, int left, int dy) {
    const int word = left / kWordBits;
    const int first = word * kWordBits;
    const Pixel* ahead = dy < 0 && y > 0 ? surface_.Row(y - 1) + first : nullptr;
    const int end = scanner_.paint_run(surface_.Row(y) + first, reached_.Row(y) + word,
                                       left - first, width_ - first, border_, paint_, ahead);
    const int right = first + end - 1;
    reached_.Mark(y, left, right);
    if (known_.y == y) known_.closed |= reached_.Word(y, known_.word);
    return right;
  }

  void Push(int y, int x1, int x2, int dy) {
    if (y >= 0 && y < height_) pending_.push_back({y, x1, x2, dy});
  }

  // Paints the open runs of row p.y that touch p.x1..p.x2. A run may stick out past the
  // parent run; only the parts that stick out need a look back at the parent's row.
  void Explore(const Pending& p) {
    int x = NextOpen(p.y, p.x1, p.x2);
    while (x <= p.x2) {
      const int left = x == p.x1 ? ReachLeft(p.y, x) : x;
      const int right = PaintRun(p.y, left, p.dy);
      Push(p.y + p.dy, left, right, p.dy);
      if (left < p.x1) Push(p.y - p.dy, left, p.x1 - 1, -p.dy);
      if (right > p.x2) Push(p.y - p.dy, p.x2 + 1, right, -p.dy);
      x = NextOpen(p.y, right + 2, p.x2);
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
  KnownWord known_;
};

void FloodFiller::Fill(Surface& surface, std::int64_t x, std::int64_t y, TGraphicsColor border,
                       Pixel paint) {
  if (!surface.Contains(x, y)) return;
  reached_.Start(surface.Width(), surface.Height());
  pending_.clear();
  Pass(scanner_, surface, reached_, pending_, border, paint)
      .Run(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace konturin::raster
