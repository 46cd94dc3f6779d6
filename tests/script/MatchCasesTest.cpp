// The match in the core, on the table every front end shares (match_cases.txt): the label's
// text, the target's parts counted, and the difference picture's marks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "raster/DifferencePicture.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"
#include "script/DifferenceLegend.h"
#include "script/LineSource.h"
#include "script/MatchText.h"
#include "script/Sheet.h"
#include "script/SurfacePass.h"
#include "support/MatchCases.h"

namespace konturin::script {
namespace {

using konturin::testing::MatchCase;
using konturin::testing::MatchMark;

// Both sheets are cleared to this colour and the comparison is told the same one, so untouched
// sheet is taken as background.
constexpr raster::TGraphicsColor kFace = 0xEFEFEF;

// The views borrow the characters of the caller's strings, which therefore have to outlive the
// pass.
raster::Surface Drawn(const std::vector<std::string>& script, int width, int height) {
  const std::vector<std::string_view> views(script.begin(), script.end());
  PassRequest request;
  request.inputs = {.scale = 1.0, .width = width, .height = height, .background = kFace};
  ViewLineSource lines(views);
  raster::Surface surface;
  RunSurfacePass(request, lines, surface);
  return surface;
}

// The table names the marks as the legend does.
raster::TGraphicsColor MarkColour(const std::string& mark) {
  for (const LegendEntry& entry : kDifferenceLegend) {
    if (entry.mark == mark) return entry.colour;
  }
  // ADD_FAILURE because a fatal ASSERT cannot be used in a function that returns a value; the test
  // goes on with 0.
  ADD_FAILURE() << "no mark " << mark;
  return 0;
}

class MatchCasesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchCasesTest, TheLabelAndTheMarksAreWhatTheTableSays) {
  const MatchCase& c = GetParam();
  // The target keeps the standard sheet size while the picture takes the case's own, so a row can
  // compare sheets of unequal size.
  const raster::Surface target = Drawn(c.target, kSheetWidth, kSheetHeight);
  const raster::Surface picture = Drawn(c.picture, c.width, c.height);
  // Split once from the target and handed to both the label and the difference picture, so the two
  // work from the same parts.
  const raster::PictureParts parts(target, kFace);
  EXPECT_EQ(MatchText(MatchLesson(picture, target, kFace, parts)), c.text);
  raster::Surface difference;
  raster::DrawDifference(picture, target, kFace, parts, difference);
  for (const MatchMark& mark : c.marks) {
    EXPECT_EQ(difference.ColorAt(mark.x, mark.y), MarkColour(mark.mark))
        << mark.mark << " at " << mark.x << ", " << mark.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MatchCasesTest,
                         ::testing::ValuesIn(konturin::testing::MatchCases()));

}  // namespace
}  // namespace konturin::script
