// The record of who wrote each pixel: it holds exactly the pixels an operation painted, also
// where the paint left the colour as it was, and it never changes the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "raster/RasterCanvas.h"
#include "raster/Surface.h"

namespace konturin::raster {
namespace {

constexpr int kWidth = 150;  // three words of the fill's mask a row, the last one partly used
constexpr int kHeight = 90;
constexpr TGraphicsColor kFace = 0xC0C0C0;
// A colour no operation below paints with: where it changed, the operation painted.
constexpr TGraphicsColor kMarker = 0x123456;

using Draw = std::function<void(RasterCanvas&)>;

// The pixels `draw` paints: drawn once more with the marker as pen and brush on a copy.
Surface PaintedBy(const Surface& before, const CanvasState& state, const Draw& draw) {
  Surface copy = before;
  RasterCanvas canvas(copy);
  canvas.SetState(state);
  canvas.SetPenColor(kMarker);
  if (state.brush_style == BrushStyle::Solid) canvas.SetBrushColor(kMarker);
  draw(canvas);
  return copy;
}

struct WriterCase {
  const char* name;
  Draw setup;  // drawn before, and recorded as writer 1; it leaves the pen and brush set
  Draw draw;   // one operation, recorded as writer 2; it sets no colour
  friend void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }
};

// Fills whose colour leaves many pixels as they were, and a maze of runs too many for the
// mask's list, beside every figure.
const WriterCase kCases[] = {
    {"a line", [](RasterCanvas&) {}, [](RasterCanvas& c) { c.Line(5, 7, 140, 80); }},
    {"a circle off the edge", [](RasterCanvas&) {},
     [](RasterCanvas& c) { c.EllipseC(140, 45, 30, 30); }},
    {"an ellipse with its inside", [](RasterCanvas&) {},
     [](RasterCanvas& c) { c.Ellipse(10, 10, 120, 70); }},
    {"a hollow rectangle", [](RasterCanvas& c) { c.SetBrushStyle(BrushStyle::Clear); },
     [](RasterCanvas& c) { c.Rectangle(20, 15, 100, 60); }},
    {"a fill over pixels of its own colour",
     [](RasterCanvas& c) {
       c.SetBrushColor(clRed);
       c.Ellipse(30, 20, 90, 70);  // red inside a black outline, on a red surface below
       c.FloodFill(0, 0, clBlack);
     },
     [](RasterCanvas& c) { c.FloodFill(60, 45, clBlack); }},
    {"a fill that takes the whole surface", [](RasterCanvas&) {},
     [](RasterCanvas& c) { c.FloodFill(3, 3, clBlack); }},
    {"a fill through a maze of many runs",
     [](RasterCanvas& c) {
       std::mt19937 random(7);
       for (int i = 0; i < 400; ++i) {
         const int x = static_cast<int>(random() % kWidth);
         const int y = static_cast<int>(random() % kHeight);
         c.Line(x, y, x + 1, y);
       }
     },
     [](RasterCanvas& c) { c.FloodFill(0, 0, clBlack); }},
    {"a fill seeded on its border", [](RasterCanvas& c) { c.Line(0, 40, 149, 40); },
     [](RasterCanvas& c) { c.FloodFill(20, 40, clBlack); }},
    {"a fill seeded off the surface", [](RasterCanvas& c) { c.FloodFill(3, 3, clGreen); },
     [](RasterCanvas& c) { c.FloodFill(-1, 3, clBlack); }},
};

class WritersRecordTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(WritersRecordTest, RecordsExactlyThePaintedPixelsAndLeavesThePictureAlone) {
  const WriterCase& c = GetParam();
  Surface surface(kWidth, kHeight);
  surface.Erase(kFace);
  Surface writers(kWidth, kHeight);
  std::fill_n(writers.Bits(), kWidth * kHeight, 0u);
  RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  // The setup is recorded too, so that a fill's record is seen to replace what was there.
  canvas.RecordWriters(&writers);
  canvas.SetWriter(1);
  c.setup(canvas);
  const Surface before = surface;
  const CanvasState state = canvas.State();
  const Surface marked = PaintedBy(before, state, c.draw);
  const Surface earlier = writers;

  canvas.SetWriter(2);
  c.draw(canvas);

  Surface plain = before;
  RasterCanvas plain_canvas(plain);
  plain_canvas.SetState(state);
  c.draw(plain_canvas);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(surface.ColorAt(x, y), plain.ColorAt(x, y)) << x << "," << y;
      const std::uint32_t expected = marked.ColorAt(x, y) == kMarker ? 2 : earlier.Row(y)[x];
      ASSERT_EQ(writers.Row(y)[x], expected) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, WritersRecordTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WriterCase>& param) {
                           std::string name;
                           for (const char ch : std::string(param.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

TEST(WritersRecord, AFillThatPaintsAPixelItsOwnColourStillRecordsIt) {
  // The whole surface already has the brush colour: the fill changes no pixel, yet writes all.
  Surface surface(kWidth, kHeight);
  surface.Erase(clRed);
  Surface writers(kWidth, kHeight);
  std::fill_n(writers.Bits(), kWidth * kHeight, 0u);
  RasterCanvas canvas(surface);
  canvas.RecordWriters(&writers);
  canvas.SetWriter(9);
  canvas.SetBrushColor(clRed);
  canvas.FloodFill(10, 10, clBlack);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(writers.Row(y)[x], 9u) << x << "," << y;
  }
}

}  // namespace
}  // namespace konturin::raster
