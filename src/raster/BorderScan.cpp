#include "raster/BorderScan.h"

#include <algorithm>
#include <bit>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KONTURIN_X86_SCAN 1
#include <immintrin.h>
#endif

namespace konturin::raster {

namespace {

std::uint64_t BorderBitsOneByOne(const Pixel* pixels, int from, int count, Pixel border) {
  std::uint64_t bits = 0;
  for (int i = from; i < count; ++i) {
    if ((pixels[i] & kRgbMask) == border) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

// Paints the first `count` pixels of the block and returns how many pixels the run has
// painted in all, `before` of them in the blocks before this one.
int PaintUpTo(Pixel* block, int count, Pixel paint, int before) {
  std::fill_n(block, count, paint);
  return before + count;
}

template <auto kBorderBits>
int PaintOpenRunWith(Pixel* pixels, const std::uint64_t* reached, int blocks, Pixel border,
                     Pixel paint, const Pixel* /*ahead*/) {
  for (int b = 0; b < blocks; ++b, pixels += kBlockPixels) {
    const std::uint64_t closed = reached[b] | kBorderBits(pixels, kBlockPixels, border);
    if (closed != 0) return PaintUpTo(pixels, std::countr_zero(closed), paint, b * kBlockPixels);
    std::fill_n(pixels, kBlockPixels, paint);
  }
  return blocks * kBlockPixels;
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

// A fill of the whole surface reads every pixel and writes it again. It keeps up with the
// memory only when each block is read and written in one pass, 32 bytes at a time; with 16
// bytes at a time it takes half as long again.
__attribute__((target("avx2"))) int PaintOpenRunAvx2(Pixel* pixels, const std::uint64_t* reached,
                                                     int blocks, Pixel border, Pixel paint,
                                                     const Pixel* ahead) {
  constexpr int kLanes = 8;
  constexpr int kLinePixels = 16;
  constexpr int kShortRunBlocks = 2;
  const __m256i rgb = _mm256_set1_epi32(static_cast<int>(kRgbMask));
  const __m256i key = _mm256_set1_epi32(static_cast<int>(border));
  const __m256i fill = _mm256_set1_epi32(static_cast<int>(paint));
  for (int b = 0; b < blocks; ++b, pixels += kBlockPixels) {
    __m256i hits = _mm256_setzero_si256();
    for (int i = 0; i < kBlockPixels; i += kLanes) {
      hits = _mm256_or_si256(hits, EqualToBorder(pixels + i, rgb, key));
    }
    if (reached[b] != 0 || !_mm256_testz_si256(hits, hits)) {
      const std::uint64_t closed = reached[b] | BorderBitsAvx2(pixels, kBlockPixels, border);
      return PaintUpTo(pixels, std::countr_zero(closed), paint, b * kBlockPixels);
    }
    for (int i = 0; i < kBlockPixels; i += kLanes) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), fill);
    }
    // Short runs are still in the cache when the fill comes back for the row ahead; only a
    // run that goes on for a few blocks is worth fetching for.
    if (ahead != nullptr && b >= kShortRunBlocks) {
      const int from = b == kShortRunBlocks ? 0 : b * kBlockPixels;
      for (int i = from; i < (b + 1) * kBlockPixels; i += kLinePixels) {
        _mm_prefetch(reinterpret_cast<const char*>(ahead + i), _MM_HINT_T0);
      }
    }
  }
  return blocks * kBlockPixels;
}

#endif

// The versions this processor runs best, chosen once.
struct Scanner {
  std::uint64_t (*border_bits)(const Pixel*, int, Pixel);
  int (*paint_open_run)(Pixel*, const std::uint64_t*, int, Pixel, Pixel, const Pixel*);
};

Scanner ChooseScanner() {
#if defined(KONTURIN_X86_SCAN)
  if (__builtin_cpu_supports("avx2")) return {BorderBitsAvx2, PaintOpenRunAvx2};
  return {BorderBitsSse2, PaintOpenRunWith<BorderBitsSse2>};
#else
  constexpr auto kOneByOne = [](const Pixel* pixels, int count, Pixel border) {
    return BorderBitsOneByOne(pixels, 0, count, border);
  };
  return {kOneByOne, PaintOpenRunWith<+kOneByOne>};
#endif
}

const Scanner& Chosen() {
  static const Scanner scanner = ChooseScanner();
  return scanner;
}

}  // namespace

std::uint64_t BorderBits(const Pixel* pixels, int count, Pixel border) {
  return Chosen().border_bits(pixels, count, border);
}

int PaintOpenRun(Pixel* pixels, const std::uint64_t* reached, int blocks, Pixel border, Pixel paint,
                 const Pixel* ahead) {
  return Chosen().paint_open_run(pixels, reached, blocks, border, paint, ahead);
}

}  // namespace konturin::raster
