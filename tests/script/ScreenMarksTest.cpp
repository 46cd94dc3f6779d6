// What the screen draws over a pass's picture: one line's figure against the faded rest, and the
// cross at the current point.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "script/LineFigure.h"
#include "script/LineSource.h"
#include "script/PixelLines.h"
#include "script/PointMark.h"
#include "script/SurfacePass.h"

namespace konturin::script {
namespace {

constexpr raster::TGraphicsColor kFace = 0xEFEFEF;
constexpr raster::Pixel kFacePixel = 0xFFEFEFEF;

struct Drawn {
  raster::Surface picture;
  PixelLines writers;
};

Drawn DrawRecorded(const std::vector<std::string_view>& script) {
  PassRequest request;
  request.inputs = {.width = 120, .height = 100, .background = kFace};
  ViewLineSource lines(script);
  Drawn drawn;
  RunSurfacePass(request, lines, drawn.picture, nullptr, &drawn.writers);
  return drawn;
}

struct FigureCase {
  const char* name;
  std::int32_t line;
  int x, y;
  raster::Pixel shown;
};

// Line 1 a black rectangle, line 3 a red line across it, line 4 a green circle; line 2 sets the
// colour and writes no pixel.
const std::vector<std::string_view> kScript = {"Прямоугольник 10, 10, 60, 60",
                                               "Цвет_рисования КРАСНЫЙ", "Линия 0, 35, 119, 35",
                                               "Цвет_рисования ЗЕЛЕНЫЙ"};

const FigureCase kFigureCases[] = {
    {"the line's own pixel keeps its colour", 1, 10, 20, 0xFF000000},
    {"another line's black fades to a quarter", 3, 10, 20, 0xFFB3B3B3},
    {"red fades channel by channel", 1, 100, 35, 0xFFF3B3B3},
    {"the line's own red", 3, 100, 35, 0xFFFF0000},
    {"a pixel the line wrote and a later line wrote over fades", 1, 10, 35, 0xFFF3B3B3},
    {"the face stays the face", 3, 90, 90, kFacePixel},
    {"a line that wrote nothing fades everything", 2, 100, 35, 0xFFF3B3B3},
    {"a line past the script's end fades everything", 9, 10, 20, 0xFFB3B3B3},
};

TEST(LineFigure, KeepsTheLinesPixelsAndFadesTheRestTowardsTheFace) {
  const Drawn drawn = DrawRecorded(kScript);
  for (const FigureCase& c : kFigureCases) {
    raster::Surface view = drawn.picture;
    ShowLineFigure(view, drawn.writers, c.line, kFace);
    EXPECT_EQ(view.Row(c.y)[c.x], c.shown) << c.name;
  }
}

// Every pixel of the surface is either the line's own or faded: nothing else changes.
TEST(LineFigure, ChangesNoPixelTheLineWrote) {
  const Drawn drawn = DrawRecorded(kScript);
  raster::Surface view = drawn.picture;
  ShowLineFigure(view, drawn.writers, 3, kFace);
  int kept = 0;
  for (int y = 0; y < view.Height(); ++y) {
    for (int x = 0; x < view.Width(); ++x) {
      if (drawn.writers.LineAt(x, y) != 3) continue;
      ASSERT_EQ(view.Row(y)[x], drawn.picture.Row(y)[x]) << x << "," << y;
      ++kept;
    }
  }
  EXPECT_EQ(kept, 3 * 120);
}

// The pixels of a face-coloured surface the cross turned to the opposite colour.
std::vector<raster::Point> Marked(raster::Point at) {
  raster::Surface view(20, 20);
  view.Erase(kFace);
  MarkCurrentPoint(view, at);
  std::vector<raster::Point> marked;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const raster::Pixel p = view.Row(y)[x];
      if (p == kFacePixel) continue;
      EXPECT_EQ(p, 0xFF101010u) << x << "," << y;
      marked.push_back({x, y});
    }
  }
  return marked;
}

TEST(PointMark, IsAnUprightCrossOfOppositeColours) {
  const std::vector<raster::Point> expected = {
      {10, 6},  {10, 7},  {10, 8},  {10, 9},  {6, 10},  {7, 10},  {8, 10},  {9, 10}, {10, 10},
      {11, 10}, {12, 10}, {13, 10}, {14, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}};
  EXPECT_EQ(Marked({10, 10}), expected);
}

TEST(PointMark, LeavesOutWhatFallsOffTheSurface) {
  EXPECT_EQ(Marked({0, 0}).size(), 9u);
  EXPECT_EQ(Marked({-4, 5}).size(), 1u);
  EXPECT_TRUE(Marked({-5, 5}).empty());
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_TRUE(Marked({kMax, kMin}).empty());
}

}  // namespace
}  // namespace konturin::script
