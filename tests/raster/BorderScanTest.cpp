// Every border scanner this processor can run, each on its own: the program runs only the best
// one, so a fault in another would otherwise go unseen until some other machine ran it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "raster/BorderScan.h"
#include "raster/BorderScanVariants.h"
#include "raster/CacheLineAllocator.h"

namespace konturin::raster {
namespace {

constexpr Pixel kBorderRgb = 0x00123456u;
constexpr Pixel kOpen = 0xFFFFFFFFu;
constexpr Pixel kPaint = 0xFF00FF00u;
// Pixels past those a scanner is asked about: of the border colour, so that a scanner that
// reads them reports bits it must not.
constexpr Pixel kGuard = 0xFF000000u | kBorderRgb;

class BorderScanTest : public ::testing::TestWithParam<BorderScanVariant> {
 protected:
  const BorderScanner& Scanner() const { return *FindBorderScanner(GetParam()); }
};

// Colours that are the border's without the top byte, and colours one bit away from it in each
// channel, which must stay open.
std::vector<Pixel> MixedPixels(int count, std::mt19937& random) {
  const Pixel kinds[] = {kOpen,
                         kPaint,
                         0xFF000000u | kBorderRgb,
                         kBorderRgb,
                         0x7F000000u | kBorderRgb,
                         0xFF000000u | (kBorderRgb ^ 0x000001u),
                         0xFF000000u | (kBorderRgb ^ 0x000100u),
                         0xFF000000u | (kBorderRgb ^ 0x800000u)};
  std::uniform_int_distribution<int> kind(0, static_cast<int>(std::size(kinds)) - 1);
  std::vector<Pixel> pixels(count);
  for (Pixel& pixel : pixels) pixel = kinds[kind(random)];
  return pixels;
}

std::uint64_t ExpectedBorderBits(const Pixel* pixels, int count) {
  std::uint64_t bits = 0;
  for (int i = 0; i < count; ++i) {
    if ((pixels[i] & kRgbMask) == kBorderRgb) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

TEST_P(BorderScanTest, BorderBitsMarkTheBorderPixelsAndNothingPastCount) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    // A pixel in front, so that the scanned pixels are not aligned on every other round.
    const int lead = round % 2;
    for (int count = 1; count <= kBlockPixels; ++count) {
      std::vector<Pixel> pixels = MixedPixels(lead + count, random);
      pixels.resize(lead + kBlockPixels + 8, kGuard);
      const Pixel* scanned = pixels.data() + lead;
      ASSERT_EQ(Scanner().border_bits(scanned, count, kBorderRgb),
                ExpectedBorderBits(scanned, count))
          << "count " << count << ", round " << round;
    }
  }
  // All border: every bit below count, none above.
  const std::vector<Pixel> border(kBlockPixels, kGuard);
  for (int count = 1; count <= kBlockPixels; ++count) {
    const std::uint64_t all = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    EXPECT_EQ(Scanner().border_bits(border.data(), count, kBorderRgb), all) << count;
  }
}

// What closes the run in a case of the table below.
enum class Closer { kBorder, kReached, kRowEnd };

struct RunCase {
  int from;
  int stop;  // the first pixel the run must not paint
  Closer closer;
  int end;  // the row's end
};

std::string Describe(const RunCase& c) {
  const char* closer = c.closer == Closer::kBorder    ? "border"
                       : c.closer == Closer::kReached ? "reached"
                                                      : "row end";
  return "from " + std::to_string(c.from) + " to " + std::to_string(c.stop) + " (" + closer +
         "), row end " + std::to_string(c.end);
}

// Runs that start anywhere in their first block and stop on and next to the edges of an
// eight-pixel group, a cache line and a block, in that block, the next one or a later one,
// closed by a border pixel, by a reached pixel or by the end of the row, which is whole blocks
// long or not.
std::vector<RunCase> RunCases() {
  constexpr int kRowPixels = 5 * kBlockPixels;
  const int froms[] = {0, 1, 7, 8, 15, 31, 32, 56, 63};
  const int lengths[] = {1, 2, 7, 8, 9, 16, 25, 33, 57, 64, 65, 100, 128, 129, 190};
  std::vector<RunCase> cases;
  for (const int from : froms) {
    for (const int length : lengths) {
      const int stop = from + length;
      cases.push_back({from, stop, Closer::kBorder, kRowPixels});
      cases.push_back({from, stop, Closer::kReached, kRowPixels});
      cases.push_back({from, stop, Closer::kRowEnd, stop});
    }
  }
  return cases;
}

TEST_P(BorderScanTest, PaintRunPaintsExactlyTheOpenRun) {
  constexpr int kGuardPixels = 64;
  // A row may begin anywhere in a cache line: its first pixel that many pixels past one. The
  // pixels in front belong to another row, of the border colour here.
  for (const int lead : {0, 1, 3, 4, 7, 13}) {
    for (const RunCase& c : RunCases()) {
      // The paint may have the border's colour: what the scanner has painted must not end the
      // run.
      for (const Pixel paint : {kPaint, kGuard}) {
        for (const bool fetch_ahead : {false, true}) {
          // Closed pixels before `from` must not stop the run; the open pixels after its closer,
          // up to the row's end and past it, must not be painted. A border pixel soon after a
          // reached closer catches a scanner that looks past the reached pixel for the end.
          std::vector<Pixel, CacheLineAllocator<Pixel>> line(lead + c.end + kGuardPixels, kOpen);
          std::fill_n(line.begin(), lead, kGuard);
          const std::span<Pixel> row(line.data() + lead, c.end + kGuardPixels);
          for (int x = 0; x < c.from; ++x) row[x] = x % 3 == 0 ? kBorderRgb : kOpen;
          std::vector<std::uint64_t> reached(c.end / kBlockPixels + 2, 0);
          const auto mark = [&](int x) {
            reached[x / kBlockPixels] |= std::uint64_t{1} << (x % 64);
          };
          if (c.from > 0) mark(c.from - 1);
          if (c.closer == Closer::kBorder) row[c.stop] = kBorderRgb;
          if (c.closer == Closer::kReached) {
            mark(c.stop);
            row[c.stop + 2] = kBorderRgb;
          }
          std::vector<Pixel> expected(line.begin(), line.end());
          std::fill_n(expected.begin() + lead + c.from, c.stop - c.from, paint);
          const std::vector<Pixel> ahead(row.size(), kOpen);

          const int got = Scanner().paint_run(row.data(), reached.data(), c.from, c.end, kBorderRgb,
                                              paint, fetch_ahead ? ahead.data() : nullptr);
          ASSERT_EQ(got, c.stop) << Describe(c) << ", lead " << lead << ", paint " << std::hex
                                 << paint;
          for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            ASSERT_EQ(line[x], expected[x]) << "pixel " << x - lead << ", " << Describe(c)
                                            << ", lead " << lead << ", paint " << std::hex << paint;
          }
        }
      }
    }
  }
}

// Rows of random pixels, some of the border colour, and random reached pixels, at every start
// in a cache line: what the plain scanner paints, one pixel at a time, is the answer.
TEST_P(BorderScanTest, PaintRunPaintsWhatThePlainScannerPaintsOnRandomRows) {
  const BorderScanner& plain = *FindBorderScanner(BorderScanVariant::kPlain);
  std::mt19937 random(11);
  const auto below = [&random](int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
  };
  for (int round = 0; round < 4000; ++round) {
    const int lead = below(16);
    const int end = 1 + below(6 * kBlockPixels);
    const int from = below(std::min(end, kBlockPixels));
    // Few border pixels or reached ones in some rows, many in others.
    const int border_one_in = 1 + below(300);
    const int reached_one_in = 1 + below(600);
    std::vector<Pixel, CacheLineAllocator<Pixel>> line(lead + end + 16, kGuard);
    std::vector<std::uint64_t> reached(end / kBlockPixels + 2, 0);
    for (int x = 0; x < end; ++x) {
      line[lead + x] = below(border_one_in) == 0 ? kBorderRgb : kOpen;
      if (below(reached_one_in) == 0) reached[x / kBlockPixels] |= std::uint64_t{1} << (x % 64);
    }
    line[lead + from] = kOpen;
    reached[from / kBlockPixels] &= ~(std::uint64_t{1} << (from % 64));
    const Pixel paint = below(4) == 0 ? kGuard : kPaint;
    std::vector<Pixel, CacheLineAllocator<Pixel>> expected = line;
    const int want = plain.paint_run(expected.data() + lead, reached.data(), from, end, kBorderRgb,
                                     paint, nullptr);
    const int got = Scanner().paint_run(line.data() + lead, reached.data(), from, end, kBorderRgb,
                                        paint, nullptr);
    ASSERT_EQ(got, want) << "round " << round << ", lead " << lead << ", from " << from << ", end "
                         << end;
    ASSERT_TRUE(line == expected) << "round " << round;
  }
}

TEST_P(BorderScanTest, PaintRunComparesColoursWithoutTheTopByte) {
  std::vector<Pixel> row(kBlockPixels * 2, kOpen);
  row[40] = 0xFF000000u | (kBorderRgb ^ 0x010000u);  // one bit of red away: open
  row[90] = 0x3C000000u | kBorderRgb;                // the border under another top byte
  const std::uint64_t reached[] = {0, 0};
  EXPECT_EQ(
      Scanner().paint_run(row.data(), reached, 3, kBlockPixels * 2, kBorderRgb, kPaint, nullptr),
      90);
  EXPECT_EQ(row[40], kPaint);
  EXPECT_EQ(row[90], 0x3C000000u | kBorderRgb);
}

TEST(BorderScanVariants, ThePlainOneAlwaysRunsAndTheBestIsOneThatRuns) {
  const std::vector<BorderScanVariant> runnable = RunnableBorderScanVariants();
  ASSERT_FALSE(runnable.empty());
  EXPECT_EQ(runnable.front(), BorderScanVariant::kPlain);
  EXPECT_EQ(&BestBorderScanner(), FindBorderScanner(runnable.back()));
#if defined(__x86_64__)
  EXPECT_NE(FindBorderScanner(BorderScanVariant::kSse2), nullptr);
#endif
}

INSTANTIATE_TEST_SUITE_P(Variants, BorderScanTest,
                         ::testing::ValuesIn(RunnableBorderScanVariants()),
                         [](const ::testing::TestParamInfo<BorderScanVariant>& variant) {
                           return std::string(NameOf(variant.param));
                         });

}  // namespace
}  // namespace konturin::raster
