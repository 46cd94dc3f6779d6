#include "raster/BorderScan.h"

#include <algorithm>
#include <array>
#include <bit>

#include "raster/BorderScanVariants.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KONTURIN_X86_SCAN 1
#include <immintrin.h>
#endif

namespace konturin::raster {

namespace {

constexpr std::uint64_t kAllBits = ~std::uint64_t{0};

std::uint64_t BorderBitsOneByOne(const Pixel* pixels, int from, int count, Pixel border) {
  std::uint64_t bits = 0;
  for (int i = from; i < count; ++i) {
    if ((pixels[i] & kRgbMask) == border) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

// The closed pixels of the block from `from` on: reached, of the border colour (`border_bits`)
// or past the end of the row, the block's first `count` pixels being in it. Only the x86
// scanners use it; a build for other processors goes without.
[[maybe_unused]] std::uint64_t ClosedFrom(std::uint64_t reached, std::uint64_t border_bits, int count, int from) {
  const std::uint64_t beyond = count < kBlockPixels ? kAllBits << count : 0;
  return (reached | border_bits | beyond) & (kAllBits << from);
}

// A block at a time: its pixels compared, then the open ones painted. The block is in the
// cache by then, so reading it twice costs little.
template <auto kBorderBits>
int PaintRunWith(Pixel* pixels, const std::uint64_t* reached, int from, int end, Pixel border,
                 Pixel paint, const Pixel* /*ahead*/) {
  for (int start = 0, b = 0; start < end; start += kBlockPixels, ++b, from = 0) {
    const int count = std::min(kBlockPixels, end - start);
    const std::uint64_t closed =
        ClosedFrom(reached[b], kBorderBits(pixels + start, count, border), count, from);
    const int stop = closed == 0 ? kBlockPixels : std::countr_zero(closed);
    std::fill(pixels + start + from, pixels + start + stop, paint);
    if (stop < kBlockPixels) return start + stop;
  }
  return end;
}

// A pixel at a time, stopping at the first closed one: nothing past the run is read, which is
// what counts where pixels cannot be compared many at a time.
int PaintRunOneByOne(Pixel* pixels, const std::uint64_t* reached, int from, int end, Pixel border,
                     Pixel paint, const Pixel* /*ahead*/) {
  for (int start = 0, b = 0; start < end; start += kBlockPixels, ++b, from = 0) {
    const int count = std::min(kBlockPixels, end - start);
    Pixel* block = pixels + start;
    for (int i = from; i < count; ++i) {
      if ((reached[b] >> i & 1) != 0 || (block[i] & kRgbMask) == border) return start + i;
      block[i] = paint;
    }
  }
  return end;
}

#if defined(KONTURIN_X86_SCAN)

std::uint64_t BorderBitsSse2(const Pixel* pixels, int count, Pixel border) {
  constexpr int kStep = 16;
  const __m128i rgb = _mm_set1_epi32(static_cast<int>(kRgbMask));
  const __m128i key = _mm_set1_epi32(static_cast<int>(border));
  const auto equal = [&](const Pixel* four) {
    const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(four));
    return _mm_cmpeq_epi32(_mm_and_si128(loaded, rgb), key);
  };
  std::uint64_t bits = 0;
  int i = 0;
  for (; i + kStep <= count; i += kStep) {
    const __m128i low = _mm_packs_epi32(equal(pixels + i), equal(pixels + i + 4));
    const __m128i high = _mm_packs_epi32(equal(pixels + i + 8), equal(pixels + i + 12));
    const auto mask = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
    bits |= std::uint64_t{mask} << i;
  }
  return bits | BorderBitsOneByOne(pixels, i, count, border);
}

constexpr int kLanes = 8;

__attribute__((target("avx2"))) __m256i EqualToBorder(const Pixel* eight, __m256i rgb,
                                                      __m256i key) {
  const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(eight));
  return _mm256_cmpeq_epi32(_mm256_and_si256(loaded, rgb), key);
}

__attribute__((target("avx2"))) std::uint64_t BorderBitsAvx2(const Pixel* pixels, int count,
                                                             Pixel border) {
  constexpr int kStep = 32;
  const __m256i rgb = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  const __m256i key = _mm256_set1_epi32(static_cast<int>(border));
  // Packing works within each 128-bit half, which leaves the 32-bit groups out of order.
  const __m256i in_order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  std::uint64_t bits = 0;
  int i = 0;
  for (; i + kStep <= count; i += kStep) {
    const __m256i low = _mm256_packs_epi32(EqualToBorder(pixels + i, rgb, key),
                                           EqualToBorder(pixels + i + 8, rgb, key));
    const __m256i high = _mm256_packs_epi32(EqualToBorder(pixels + i + 16, rgb, key),
                                            EqualToBorder(pixels + i + 24, rgb, key));
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(low, high), in_order);
    bits |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(bytes))} << i;
  }
  return bits | BorderBitsOneByOne(pixels, i, count, border);
}

__attribute__((target("avx2"))) bool NoBorderInBlockAvx2(const Pixel* block, __m256i rgb,
                                                         __m256i key) {
  __m256i hits = _mm256_setzero_si256();
  for (int i = 0; i < kBlockPixels; i += kLanes) {
    hits = _mm256_or_si256(hits, EqualToBorder(block + i, rgb, key));
  }
  return _mm256_testz_si256(hits, hits);
}

__attribute__((target("avx2"))) void PaintBlockAvx2(Pixel* block, __m256i fill) {
  for (int i = 0; i < kBlockPixels; i += kLanes) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(block + i), fill);
  }
}

// What a run is compared with and painted, eight pixels at a time.
struct RunColours {
  __m256i rgb;
  __m256i key;
  __m256i fill;
  Pixel border;
};

__attribute__((target("avx2"))) unsigned BorderOfEightAvx2(const Pixel* eight,
                                                           const RunColours& colours) {
  const __m256i equal = EqualToBorder(eight, colours.rgb, colours.key);
  return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(equal)));
}

// Paints at..stop - 1, fewer than eight pixels: the end of a run. Where the run ends is known
// only once its pixels are in, and a store to an address that waits for it holds back the
// loads after it; so the store goes to the group's own address, known ahead, under a mask.
__attribute__((target("avx2"))) void PaintRunEndAvx2(Pixel* block, int at, int stop, __m256i fill) {
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(stop - at), lane);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(block + at), inside, fill);
}

// Paints the run from its open pixel `from` on to its end or to `limit`, whichever comes
// first, and returns one past its last pixel. The pixels before `readable` may be read, past
// `limit` too. Eight pixels at a time, each group looked at before it is painted: where a run
// ends differs in every row, and a branch that the processor guesses lets it go on with the
// next row while the pixels come in, where work that waits for them would stall it.
__attribute__((target("avx2"))) int PaintInBlockAvx2(Pixel* block, int from, int limit,
                                                     int readable, const RunColours& colours) {
  int at = from;
  for (; at + kLanes <= limit; at += kLanes) {
    const unsigned border = BorderOfEightAvx2(block + at, colours);
    if (border != 0) {
      const int stop = at + std::countr_zero(border);
      PaintRunEndAvx2(block, at, stop, colours.fill);
      return stop;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(block + at), colours.fill);
  }
  if (at == limit) return limit;
  const unsigned near =
      at + kLanes <= readable
          ? BorderOfEightAvx2(block + at, colours)
          : static_cast<unsigned>(BorderBitsOneByOne(block, at, limit, colours.border) >> at);
  const unsigned border = near & ((1u << (limit - at)) - 1);
  const int stop = border != 0 ? at + std::countr_zero(border) : limit;
  PaintRunEndAvx2(block, at, stop, colours.fill);
  return stop;
}

// A fill of the whole surface reads every pixel and writes it again. It keeps up with the
// memory only when each block is read and written in one pass, 32 bytes at a time; with 16
// bytes at a time it takes half as long again. So a block that a run crosses whole is looked
// at all at once and painted with eight stores.
__attribute__((target("avx2"))) int PaintRunAvx2(Pixel* pixels, const std::uint64_t* reached,
                                                 int from, int end, Pixel border, Pixel paint,
                                                 const Pixel* ahead) {
  constexpr int kLinePixels = 16;
  constexpr int kShortRunBlocks = 4;
  const RunColours colours = {_mm256_set1_epi32(static_cast<int>(kRgbMask)),
                              _mm256_set1_epi32(static_cast<int>(border)),
                              _mm256_set1_epi32(static_cast<int>(paint)), border};
  for (int start = 0, b = 0; start < end; start += kBlockPixels, ++b, from = 0) {
    Pixel* block = pixels + start;
    const int count = std::min(kBlockPixels, end - start);
    if (from == 0 && count == kBlockPixels && reached[b] == 0 &&
        NoBorderInBlockAvx2(block, colours.rgb, colours.key)) {
      PaintBlockAvx2(block, colours.fill);
    } else {
      const std::uint64_t reached_on = reached[b] & (kAllBits << from);
      const int limit = reached_on == 0 ? count : std::min(count, std::countr_zero(reached_on));
      const int stop = PaintInBlockAvx2(block, from, limit, end - start, colours);
      if (stop < kBlockPixels) return start + stop;
    }
    // Short runs are still in the cache when the fill comes back for the row ahead; only a
    // run that goes on for a few blocks is worth fetching for.
    if (ahead != nullptr && b >= kShortRunBlocks) {
      for (int i = b == kShortRunBlocks ? 0 : start; i < start + kBlockPixels; i += kLinePixels) {
        _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
      }
    }
  }
  return end;
}

#endif

std::uint64_t BorderBitsPlain(const Pixel* pixels, int count, Pixel border) {
  return BorderBitsOneByOne(pixels, 0, count, border);
}

constexpr BorderScanner kPlain = {BorderBitsPlain, PaintRunOneByOne};
#if defined(KONTURIN_X86_SCAN)
constexpr BorderScanner kSse2 = {BorderBitsSse2, PaintRunWith<BorderBitsSse2>};
constexpr BorderScanner kAvx2 = {BorderBitsAvx2, PaintRunAvx2};
#endif

constexpr std::array kVariantsBestLast = {
    BorderScanVariant::kPlain,
    BorderScanVariant::kSse2,
    BorderScanVariant::kAvx2,
};

}  // namespace

const BorderScanner* FindBorderScanner(BorderScanVariant variant) {
  switch (variant) {
    case BorderScanVariant::kPlain:
      return &kPlain;
#if defined(KONTURIN_X86_SCAN)
    case BorderScanVariant::kSse2:
      return &kSse2;
    case BorderScanVariant::kAvx2:
      return __builtin_cpu_supports("avx2") ? &kAvx2 : nullptr;
#endif
    default:
      return nullptr;
  }
}

std::vector<BorderScanVariant> RunnableBorderScanVariants() {
  std::vector<BorderScanVariant> runnable;
  for (const BorderScanVariant variant : kVariantsBestLast) {
    if (FindBorderScanner(variant) != nullptr) runnable.push_back(variant);
  }
  return runnable;
}

std::string_view NameOf(BorderScanVariant variant) {
  switch (variant) {
    case BorderScanVariant::kPlain:
      return "Plain";
    case BorderScanVariant::kSse2:
      return "Sse2";
    case BorderScanVariant::kAvx2:
      return "Avx2";
  }
  return "?";
}

const BorderScanner& BestBorderScanner() {
  static const BorderScanner& best = *FindBorderScanner(RunnableBorderScanVariants().back());
  return best;
}

}  // namespace konturin::raster
