/*
 * Runs short scripts through a DrawingPass onto a real surface and checks the resulting pixels, so
 * that commands, scaling and canvas are tested together. Paint erases the surface and runs one
 * pass, and the probes then read colours back from that same surface. Only the pixels are erased,
 * so a second Paint within a test shows what is carried over from the first, such as the current
 * point or the fill colour.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "raster/Color.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"

namespace konturin::script {
namespace {

using raster::TGraphicsColor;

// Must differ from white, the fill colour a new pass starts with, or a filled pixel could not be
// told from an untouched one.
constexpr TGraphicsColor kFace = 0xF0F0F0;  // the panel colour a repaint erases to
constexpr TGraphicsColor kBlack = raster::clBlack;
constexpr TGraphicsColor kWhite = raster::clWhite;
constexpr TGraphicsColor kRed = raster::clRed;

struct Probe {
  int x;
  int y;
  TGraphicsColor color;
};

// A window's surface with its canvas and interpreter: each Paint erases and runs one pass, as a
// repaint does. The canvas and the pass live across paints.
class RasterPassTest : public ::testing::Test {
 protected:
  // Declared before canvas_, which is constructed from it; members are built in this order.
  raster::Surface surface_{200, 200};
  raster::RasterCanvas canvas_{surface_};
  DrawingPass pass_;

  // The views are not copied into strings, so the text behind them must outlive the call; the
  // tests pass literals.
  PassOutcome Paint(std::vector<std::string_view> lines) {
    surface_.Erase(kFace);
    ViewLineSource source(std::move(lines));
    return pass_.DrawOnCanvas(canvas_, source);
  }

  int CountOf(TGraphicsColor color) const {
    int count = 0;
    for (int y = 0; y < surface_.Height(); ++y) {
      for (int x = 0; x < surface_.Width(); ++x) count += surface_.ColorAt(x, y) == color;
    }
    return count;
  }

  void ExpectPixels(const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
      // EXPECT rather than ASSERT, so one run reports every wrong probe with its position.
      EXPECT_EQ(surface_.ColorAt(p.x, p.y), p.color) << "pixel (" << p.x << ", " << p.y << ")";
    }
  }
};

// The line runs along row 20 from x = 10 to 50. Three pixels of width cover rows 19 to 21, and
// each round end reaches one pixel further, to x = 9 and 51.
TEST_F(RasterPassTest, LineIsThreePixelsWideWithRoundEndsAtEveryZoom) {
  const std::vector<std::string_view> script = {"Установить 10, 20", "Линия к 50, 20"};
  ASSERT_EQ(Paint(script), PassOutcome::Completed);
  ExpectPixels({{10, 20, kBlack},
                {30, 19, kBlack},
                {30, 21, kBlack},
                {30, 18, kFace},
                {30, 22, kFace},
                {9, 20, kBlack},
                {8, 20, kFace},
                {51, 20, kBlack},
                {52, 20, kFace},
                {80, 40, kFace}});

  // Scale multiplies the coordinates but not the pen: the line now runs from 20 to 100 on row 40,
  // still three rows thick and one pixel longer at each end.
  pass_.Scale = 2;
  ASSERT_EQ(Paint(script), PassOutcome::Completed);
  ExpectPixels({{20, 40, kBlack},
                {100, 40, kBlack},
                {60, 39, kBlack},
                {60, 41, kBlack},
                {60, 38, kFace},
                {60, 42, kFace},
                {19, 40, kBlack},
                {18, 40, kFace},
                {101, 40, kBlack},
                {102, 40, kFace},
                {30, 20, kFace}});
}

TEST_F(RasterPassTest, CircleOutlineLeavesTheInsideAlone) {
  ASSERT_EQ(Paint({"Окружность 100, 100, 50"}), PassOutcome::Completed);
  ExpectPixels({{150, 100, kBlack},
                {50, 100, kBlack},
                {100, 50, kBlack},
                {100, 150, kBlack},
                {100, 100, kFace},
                {147, 100, kFace},
                {153, 100, kFace}});
}

// The colour in the fill command names the border to stop at, not the paint. The paint is the
// pass's fill colour, white here because no line sets another.
TEST_F(RasterPassTest, FillInsideACircleStopsAtItsBlackOutline) {
  ASSERT_EQ(Paint({"Окружность 100, 100, 50", "Закрасить 100, 100, черный"}),
            PassOutcome::Completed);
  ExpectPixels({{100, 100, kWhite},
                {140, 100, kWhite},
                {100, 60, kWhite},
                {150, 100, kBlack},
                {100, 150, kBlack},
                {0, 0, kFace},
                {199, 199, kFace},
                {155, 100, kFace}});
}

// The outline is red while the border is black, so nothing stops the fill: it paints over the ring
// at (150, 100) and spreads to the corners.
TEST_F(RasterPassTest, FillRunsOverOutlinesOfAnotherColour) {
  ASSERT_EQ(
      Paint({"Цвет_рисования красный", "Окружность 100, 100, 50", "Закрасить 100, 100, черный"}),
      PassOutcome::Completed);
  ExpectPixels({{100, 100, kWhite}, {150, 100, kWhite}, {0, 0, kWhite}, {199, 199, kWhite}});
}

// The seed (150, 100) lies on the black outline itself, so neither side of the circle is filled.
TEST_F(RasterPassTest, FillSeededOnItsBorderColourPaintsNothing) {
  ASSERT_EQ(Paint({"Окружность 100, 100, 50", "Закрасить 150, 100, черный"}),
            PassOutcome::Completed);
  ExpectPixels({{100, 100, kFace}, {0, 0, kFace}, {150, 100, kBlack}});
}

TEST_F(RasterPassTest, LineToStartsWhereThePreviousPassLeftTheCurrentPoint) {
  const std::vector<std::string_view> script = {"Линия к 100, 100"};
  ASSERT_EQ(Paint(script), PassOutcome::Completed);
  ExpectPixels({{0, 0, kBlack}, {50, 50, kBlack}, {100, 100, kBlack}});

  // The second pass starts at (100, 100), where the first ended, so its line has no length and
  // leaves only a dot there.
  ASSERT_EQ(Paint(script), PassOutcome::Completed);
  ExpectPixels({{0, 0, kFace}, {50, 50, kFace}, {100, 100, kBlack}});
}

// The fill runs before the colour is set, so the first paint is white; the second starts with the
// red that the pass kept.
TEST_F(RasterPassTest, FillColourSetLateInAPassPaintsTheNextOne) {
  const std::vector<std::string_view> script = {"Закрасить 10, 10, черный",
                                                "Цвет_закраски красный"};
  ASSERT_EQ(Paint(script), PassOutcome::Completed);
  ExpectPixels({{10, 10, kWhite}, {199, 0, kWhite}});

  ASSERT_EQ(Paint(script), PassOutcome::Completed);
  ExpectPixels({{10, 10, kRed}, {199, 0, kRed}});
}

// The second line gives five numbers where a line takes four. It draws nothing and ends the pass,
// so the third line is not reached, while row 10 stays drawn.
TEST_F(RasterPassTest, FaultyLineKeepsWhatTheLinesAboveDrew) {
  ASSERT_EQ(Paint({"Линия 10, 10, 50, 10", "Линия 10, 50, 50, 50, 1", "Линия 10, 90, 50, 90"}),
            PassOutcome::Faulted);
  ExpectPixels({{30, 10, kBlack}, {30, 50, kFace}, {30, 90, kFace}});
}

TEST_F(RasterPassTest, ProductsBeyondThirtyTwoBitsDrawWhereTheyWrapTo) {
  pass_.Scale = 10;
  // 300000000 * 10 wraps to -1294967296, far off the surface: nothing shows, nothing fails.
  ASSERT_EQ(Paint({"Линия 300000000, 5, 300000000, 15", "Окружность 10, 10, 300000000"}),
            PassOutcome::Completed);
  // Counting the whole surface shows that neither figure left a pixel anywhere, which a few probes
  // could not.
  EXPECT_EQ(CountOf(kFace), 200 * 200);

  // 429496730 * 10 wraps to 4 and 429496740 * 10 to 104.
  ASSERT_EQ(Paint({"Линия 429496730, 10, 429496740, 10"}), PassOutcome::Completed);
  // The row is 10 * 10 = 100. The round end reaches x = 105, so 106 is the first clear pixel.
  ExpectPixels({{4, 100, kBlack},
                {54, 100, kBlack},
                {104, 100, kBlack},
                {106, 100, kFace},
                {54, 103, kFace}});
}

}  // namespace
}  // namespace konturin::script
