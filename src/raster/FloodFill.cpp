#include "raster/FloodFill.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace konturin::raster {

namespace {

constexpr Pixel kRgbMask = 0x00FFFFFFu;
constexpr int kBlock = 16;

}  // namespace

// One fill's view of the surface, the mask and the stack.
class FloodFiller::Pass {
 public:
  Pass(Surface& surface, std::uint8_t* reached, std::uint8_t generation,
       std::vector<Pending>& pending, TGraphicsColor border, Pixel paint)
      : surface_(surface),
        reached_(reached),
        generation_(generation),
        pending_(pending),
        border_(ToPixel(border) & kRgbMask),
        paint_(paint),
        width_(surface.Width()),
        height_(surface.Height()) {}

  void Run(int x, int y) {
    if (!Open(x, y)) return;
    const int left = ReachLeft(x, y);
    const int right = ReachRight(x, y);
    Paint(left, right, y);
    Push(y + 1, left, right, 1);
    Push(y - 1, left, right, -1);
    while (!pending_.empty()) {
      const Pending next = pending_.back();
      pending_.pop_back();
      Explore(next);
    }
  }

 private:
  bool Open(int x, int y) const {
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    return reached_[at] != generation_ && (surface_.Bits()[at] & kRgbMask) != border_;
  }

  int ReachLeft(int x, int y) const {
    while (x > 0 && Open(x - 1, y)) --x;
    return x;
  }

  // Whether all kBlock pixels from here on are open.
  bool BlockOpen(const Pixel* pixels, const std::uint8_t* reached) const {
#if defined(__SSE2__)
    const __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reached));
    __m128i closed = _mm_cmpeq_epi8(marks, _mm_set1_epi8(static_cast<char>(generation_)));
    const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgbMask));
    const __m128i border = _mm_set1_epi32(static_cast<int>(border_));
    for (int i = 0; i < kBlock; i += 4) {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
      closed = _mm_or_si128(closed, _mm_cmpeq_epi32(_mm_and_si128(four, rgb), border));
    }
    return _mm_movemask_epi8(closed) == 0;
#else
    for (int i = 0; i < kBlock; ++i) {
      if (reached[i] == generation_ || (pixels[i] & kRgbMask) == border_) return false;
    }
    return true;
#endif
  }

  // The last open pixel of the run from x on. Open runs are usually long, so whole blocks are
  // tested at once where the processor allows.
  int ReachRight(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    const Pixel* pixels = surface_.Bits() + row;
    const std::uint8_t* reached = reached_ + row;
    int next = x + 1;
    while (next + kBlock <= width_) {
      if (!BlockOpen(pixels + next, reached + next)) break;
      next += kBlock;
    }
    while (next < width_ && Open(next, y)) ++next;
    return next - 1;
  }

  void Paint(int left, int right, int y) {
    const std::size_t at = static_cast<std::size_t>(y) * width_ + left;
    const std::size_t count = static_cast<std::size_t>(right - left) + 1;
    std::fill_n(surface_.Bits() + at, count, paint_);
    std::memset(reached_ + at, generation_, count);
  }

  void Push(int y, int x1, int x2, int dy) {
    if (y >= 0 && y < height_) pending_.push_back({y, x1, x2, dy});
  }

  // Paints the open runs of row p.y that touch p.x1..p.x2. A run may stick out past the
  // parent run; only the parts that stick out need a look back at the parent's row.
  void Explore(const Pending& p) {
    int x = p.x1;
    while (x <= p.x2) {
      if (!Open(x, p.y)) {
        ++x;
        continue;
      }
      const int left = x == p.x1 ? ReachLeft(x, p.y) : x;
      const int right = ReachRight(x, p.y);
      Paint(left, right, p.y);
      Push(p.y + p.dy, left, right, p.dy);
      if (left < p.x1) Push(p.y - p.dy, left, p.x1 - 1, -p.dy);
      if (right > p.x2) Push(p.y - p.dy, p.x2 + 1, right, -p.dy);
      x = right + 2;
    }
  }

  Surface& surface_;
  std::uint8_t* reached_;
  std::uint8_t generation_;
  std::vector<Pending>& pending_;
  Pixel border_;
  Pixel paint_;
  int width_;
  int height_;
};

void FloodFiller::StartGeneration(std::size_t pixel_count) {
  if (reached_.size() != pixel_count) {
    reached_.assign(pixel_count, 0);
    generation_ = 0;
  }
  ++generation_;
  if (generation_ == 0) {
    std::fill(reached_.begin(), reached_.end(), 0);
    generation_ = 1;
  }
}

void FloodFiller::Fill(Surface& surface, std::int64_t x, std::int64_t y, TGraphicsColor border,
                       Pixel paint) {
  if (!surface.Contains(x, y)) return;
  StartGeneration(static_cast<std::size_t>(surface.Width()) * surface.Height());
  pending_.clear();
  Pass(surface, reached_.data(), generation_, pending_, border, paint)
      .Run(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace konturin::raster
