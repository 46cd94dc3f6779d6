// The fills that go with a dragged figure: those its outline bounds, and no others.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "script/FiguresFills.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"

namespace konturin::script {
namespace {

std::vector<std::int32_t> FillsOf(std::vector<std::string_view> script, std::int32_t figure) {
  ViewLineSource lines(std::move(script));
  return FillsMovingWith(lines, figure);
}

using Lines = std::vector<std::int32_t>;

TEST(FiguresFills, TheInsideGoesWithTheCircleAndTheSkyStays) {
  const std::vector<std::string_view> script = {
      "Окружность 100, 100, 50",      // 0
      "Цвет_закраски КРАСНЫЙ",        // 1
      "Закрасить 100, 100, ЧЕРНЫЙ",   // 2: its inside
      "Цвет_закраски ГОЛУБОЙ",        // 3
      "Закрасить 5, 5, ЧЕРНЫЙ",       // 4: the sky around it
      "Закрасить 100, 100, КРАСНЫЙ",  // 5: bounded by red, which the outline is not
      "закрасить 149, 100, черный",   // 6: just inside the outline's curve
      "Закрасить 136, 136, ЧЕРНЫЙ",   // 7: inside its box, outside the circle
  };
  EXPECT_EQ(FillsOf(script, 0), (Lines{2, 6}));
  ViewLineSource lines(script);
  EXPECT_EQ(FigureOfFill(lines, 4), std::nullopt);
  // Only closed figures take fills; a fill itself takes none.
  EXPECT_EQ(FillsOf(script, 2), Lines{});
  EXPECT_EQ(FillsOf(script, 1), Lines{});
}

TEST(FiguresFills, TheBorderMustBeThePenTheFigureWasDrawnIn) {
  const std::vector<std::string_view> script = {
      "Цвет_рисования КРАСНЫЙ",
      "Прямоугольник 10, 10, 60, 60",  // 1: red
      "Цвет_рисования ЧЕРНЫЙ",
      "Закрасить 30, 30, КРАСНЫЙ",  // 3: bounded by the red rectangle
      "Закрасить 30, 30, ЧЕРНЫЙ",   // 4: bounded by nothing black here
  };
  EXPECT_EQ(FillsOf(script, 1), Lines{3});
}

TEST(FiguresFills, AFillBelongsToTheTightestOutlineAroundItsSeed) {
  const std::vector<std::string_view> script = {
      "Эллипс 0, 0, 200, 100",      // 0: the big one
      "Закрасить 20, 50, ЧЕРНЫЙ",   // 1: inside the big one only
      "Окружность 100, 50, 20",     // 2: a small one inside it
      "Закрасить 100, 50, ЧЕРНЫЙ",  // 3: the small one's inside
      "Закрасить 30, 50, ЧЕРНЫЙ",   // 4: the ring between them
      "Цвет_рисования СИНИЙ",
      "Прямоугольник 90, 40, 110, 60",  // 6: blue, inside the small one: no black border
      "Закрасить 100, 50, ЧЕРНЫЙ",      // 7: still bounded by the small circle
      "Закрасить 100, 50, СИНИЙ",       // 8: bounded by the blue rectangle
  };
  EXPECT_EQ(FillsOf(script, 0), (Lines{1, 4}));
  EXPECT_EQ(FillsOf(script, 2), (Lines{3, 7}));
  EXPECT_EQ(FillsOf(script, 6), Lines{8});
  // A bigger outline drawn later around the small one does not take the small one's fill.
  const std::vector<std::string_view> later_bigger = {
      "Окружность 50, 50, 10", "Окружность 50, 50, 40", "Закрасить 50, 50, ЧЕРНЫЙ",
      "Закрасить 50, 75, ЧЕРНЫЙ"};
  EXPECT_EQ(FillsOf(later_bigger, 0), Lines{2});
  EXPECT_EQ(FillsOf(later_bigger, 1), Lines{3});
  // A drag that starts on a fill's pixels finds the figure from the fill.
  ViewLineSource lines(script);
  EXPECT_EQ(FigureOfFill(lines, 4), 0);
  EXPECT_EQ(FigureOfFill(lines, 7), 2);
  EXPECT_EQ(FigureOfFill(lines, 8), 6);
  EXPECT_EQ(FigureOfFill(lines, 2), std::nullopt);  // a circle, not a fill
}

TEST(FiguresFills, OnlyFillsBelowTheFigureAndAboveTheFirstFault) {
  const std::vector<std::string_view> script = {
      "Закрасить 50, 50, ЧЕРНЫЙ",      // 0: before the figure: it filled something else
      "Прямоугольник 0, 0, 100, 100",  // 1
      "Закрасить 50, 50, ЧЕРНЫЙ",      // 2
      "Окружность 50, 50",             // 3: faulty: the pass stops here
      "Закрасить 50, 50, ЧЕРНЫЙ",      // 4
  };
  EXPECT_EQ(FillsOf(script, 1), Lines{2});
  // Figures that draw nothing hold nothing.
  EXPECT_EQ(FillsOf({"Прямоугольник 0, 0, 0, 100", "Закрасить 0, 50, ЧЕРНЫЙ"}, 0), Lines{});
  EXPECT_EQ(FillsOf({"Окружность 0, 0, 0", "Закрасить 0, 0, ЧЕРНЫЙ"}, 0), Lines{});
  // Beyond the script.
  EXPECT_EQ(FillsOf({"Окружность 0, 0, 5"}, 7), Lines{});
}

raster::Surface Picture(const std::vector<std::string>& script) {
  std::vector<std::string_view> views(script.begin(), script.end());
  ViewLineSource lines(views);
  PassRequest request;
  request.inputs = {.scale = 2, .width = 300, .height = 200, .background = 0xEFEFEF};
  raster::Surface surface;
  RunSurfacePass(request, lines, surface);
  return surface;
}

// Moving the figure with its fills moves its part of the picture and leaves the rest: the
// pixels of the moved script are those of the old one shifted by the step (at zoom 2, twice
// the step), wherever neither the old nor the new figure lies.
TEST(FiguresFills, AMovedFigureTakesItsFilledInsideAlong) {
  std::vector<std::string> script = {"Цвет_закраски КРАСНЫЙ", "Окружность 40, 40, 20",
                                     "Закрасить 40, 40, ЧЕРНЫЙ", "Цвет_закраски ГОЛУБОЙ",
                                     "Закрасить 1, 1, ЧЕРНЫЙ"};
  const raster::Surface before = Picture(script);
  std::vector<std::string_view> views(script.begin(), script.end());
  ViewLineSource lines(views);
  const auto edits = MoveFigureWithFills(lines, 1, {30, 10});
  ASSERT_TRUE(edits.has_value());
  ASSERT_EQ(edits->size(), 2u);
  EXPECT_EQ((*edits)[0].text, "Окружность 70, 50, 20");
  EXPECT_EQ((*edits)[1].line, 2);
  EXPECT_EQ((*edits)[1].text, "Закрасить 70, 50, ЧЕРНЫЙ");
  for (const LineEdit& edit : *edits) script[edit.line] = edit.text;
  const raster::Surface after = Picture(script);
  // The circle's red inside, moved: the centre's pixel and the pixel where it was.
  EXPECT_EQ(after.ColorAt(140, 100), before.ColorAt(80, 80));
  EXPECT_EQ(before.ColorAt(80, 80), raster::clRed);
  EXPECT_EQ(after.ColorAt(80, 80), raster::clAqua);
}

TEST(FiguresFills, AFillThatCannotMoveHoldsTheFigureBack) {
  const std::string_view circle = "Окружность 2147483500, 50, 70";
  ViewLineSource lines({circle, "Закрасить 2147483560, 50, ЧЕРНЫЙ"});
  ASSERT_EQ(FillsMovingWith(lines, 0), Lines{1});
  ASSERT_TRUE(MoveFigure(circle, {100, 0}).has_value());
  EXPECT_EQ(MoveFigureWithFills(lines, 0, {100, 0}), std::nullopt);
  EXPECT_EQ(MoveFigureWithFills(lines, 0, {-100, 0})->size(), 2u);
}

}  // namespace
}  // namespace konturin::script
