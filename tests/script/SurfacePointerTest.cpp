// What the pointer over the surface shows and types: the nearest script value at the zoom, and
// the line behind the pixel when one wrote it.
#include <gtest/gtest.h>

#include "script/SurfacePointer.h"

namespace konturin::script {
namespace {

struct PointerCase {
  int x_pixel, y_pixel, zoom;
  std::int32_t line;
  const char* label;
  const char* insertion;
};

const PointerCase kPointerCases[] = {
    {120, 85, 1, 0, "X 120  Y 85", "120, 85"},
    {120, 85, 1, 12, "X 120  Y 85  строка 12", "120, 85"},
    {0, 0, 1, 1, "X 0  Y 0  строка 1", "0, 0"},
    // At zoom 4 the value 30 stands at pixel 120; pixels 118..121 are nearest to it.
    {118, 121, 4, 0, "X 30  Y 30", "30, 30"},
    {117, 122, 4, 0, "X 29  Y 31", "29, 31"},
    {1005, 4, 10, 2000000, "X 101  Y 0  строка 2000000", "101, 0"},
    // Off the surface, where a pass's current point may stand, the nearest value all the same.
    {-14, -16, 3, 0, "X -5  Y -5", "-5, -5"},
    {2147483647, -2147483648, 10, 0, "X 214748365  Y -214748365", "214748365, -214748365"},
};

TEST(SurfacePointer, LabelAndInsertionNameTheNearestValueAndTheLine) {
  for (const PointerCase& c : kPointerCases) {
    EXPECT_EQ(CoordinatesText(c.x_pixel, c.y_pixel, c.zoom, c.line), c.label);
    EXPECT_EQ(CoordinatesInsertion(c.x_pixel, c.y_pixel, c.zoom), c.insertion);
  }
}

}  // namespace
}  // namespace konturin::script
