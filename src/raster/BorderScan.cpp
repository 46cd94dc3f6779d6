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
// or past the end of the row, the block's first `count` pixels being in it.
std::uint64_t ClosedFrom(std::uint64_t reached, std::uint64_t border_bits, int count, int from) {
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

// Paints pixels lo..hi - 1 of the block with eight whole stores that may overlap, so that
// where the span lies, which differs in every row, costs no branch. A span shorter than eight
// pixels takes one store under a mask.
__attribute__((target("avx2"))) void PaintSpanAvx2(Pixel* block, int lo, int hi, __m256i fill) {
  if (hi - lo < kLanes) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(hi - lo), lane);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(block + lo), inside, fill);
    return;
  }
  for (int i = 0; i < kBlockPixels / kLanes; ++i) {
    const int at = std::min(lo + i * kLanes, hi - kLanes);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(block + at), fill);
  }
}

// A fill of the whole surface reads every pixel and writes it again. It keeps up with the
// memory only when each block is read and written in one pass, 32 bytes at a time; with 16
// bytes at a time it takes half as long again.
__attribute__((target("avx2"))) int PaintRunAvx2(Pixel* pixels, const std::uint64_t* reached,
                                                 int from, int end, Pixel border, Pixel paint,
                                                 const Pixel* ahead) {
  constexpr int kLinePixels = 16;
  constexpr int kShortRunBlocks = 2;
  const __m256i rgb = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  const __m256i key = _mm256_set1_epi32(static_cast<int>(border));
  const __m256i fill = _mm256_set1_epi32(static_cast<int>(paint));
  for (int start = 0, b = 0; start < end; start += kBlockPixels, ++b, from = 0) {
    Pixel* block = pixels + start;
    const int count = std::min(kBlockPixels, end - start);
    if (count < kBlockPixels) {
      // The row's last block, partly past its end: nothing may be read there.
      const std::uint64_t closed =
          ClosedFrom(reached[b], BorderBitsAvx2(block, count, border), count, from);
      const int stop = std::countr_zero(closed);
      PaintSpanAvx2(block, from, stop, fill);
      return start + stop;
    }
    if (from == 0 && reached[b] == 0 && NoBorderInBlockAvx2(block, rgb, key)) {
      PaintSpanAvx2(block, 0, kBlockPixels, fill);
    } else {
      const std::uint64_t closed =
          ClosedFrom(reached[b], BorderBitsAvx2(block, kBlockPixels, border), count, from);
      const int stop = closed == 0 ? kBlockPixels : std::countr_zero(closed);
      PaintSpanAvx2(block, from, stop, fill);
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
