// The frame paints the rows between its edges' bands as two pieces repeated; held here to the
// row-by-row frame on random boxes, pens and surfaces, record of writers included.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "raster/Box.h"
#include "raster/PenDisc.h"
#include "raster/RectangleRaster.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {
namespace {

bool SamePixels(const Surface& a, const Surface& b) {
  return std::memcmp(a.Bits(), b.Bits(), static_cast<std::size_t>(a.BytesPerLine()) * a.Height()) ==
         0;
}

struct Layers {
  Surface picture;
  Surface writers;
  Layers(int width, int height) : picture(width, height), writers(width, height) {
    picture.Erase(0xC0C0C0);
    writers.Erase(0);
  }
  Ink InkOf(Pixel pixel, Pixel writer) { return {picture, pixel, &writers, writer}; }
};

TEST(FrameFastPath, PaintsWhatTheRowByRowFrameDoes) {
  std::mt19937 random(33);
  const auto between = [&random](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    const int width = static_cast<int>(between(1, 70));
    const int height = static_cast<int>(between(1, 70));
    const PenDisc pen(static_cast<int>(between(1, 12)));
    const Box box = OrderedBox(between(-30, width + 30), between(-30, height + 30),
                               between(-30, width + 30), between(-30, height + 30));
    Layers fast(width, height);
    Layers rows(width, height);
    // Twice over, so that pieces land on pixels painted before.
    for (const Pixel pixel : {0xFF112233u, 0xFF445566u}) {
      PaintFrame(fast.InkOf(pixel, pixel & 0xFF), box, pen);
      PaintFrameRows(rows.InkOf(pixel, pixel & 0xFF), box, pen, 0, height - 1);
    }
    ASSERT_TRUE(SamePixels(fast.picture, rows.picture))
        << "box " << box.l << "," << box.t << "," << box.r << "," << box.b << " pen " << pen.Width()
        << " on " << width << "x" << height;
    ASSERT_TRUE(SamePixels(fast.writers, rows.writers));
  }
}

}  // namespace
}  // namespace konturin::raster
