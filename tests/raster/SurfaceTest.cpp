#include <gtest/gtest.h>

#include "raster/Surface.h"

namespace konturin::raster {
namespace {

TEST(Surface, StoresColoursAsRgb32Pixels) {
  Surface surface(3, 2);
  surface.Erase(0x00336699);  // $00BBGGRR
  EXPECT_EQ(surface.Row(1)[2], 0xFF996633u);
  EXPECT_EQ(surface.ColorAt(2, 1), 0x00336699u);
  EXPECT_EQ(surface.BytesPerLine(), 12);
}

TEST(Surface, SizesWithoutPixelsBecomeEmpty) {
  for (const auto& [w, h] :
       {std::pair{0, 5}, std::pair{5, 0}, std::pair{-3, 4}, std::pair{4, -3}}) {
    Surface surface(w, h);
    EXPECT_EQ(surface.Width(), 0) << w << "x" << h;
    EXPECT_EQ(surface.Height(), 0) << w << "x" << h;
    EXPECT_FALSE(surface.Contains(0, 0));
    surface.Erase(clRed);
  }
}

TEST(Surface, ResizeChangesTheShapeOfTheRows) {
  Surface surface(4, 4);
  surface.Resize(7, 2);
  surface.Erase(clGreen);
  EXPECT_EQ(surface.Row(1) - surface.Row(0), 7);
  EXPECT_EQ(surface.ColorAt(6, 1), clGreen);
  EXPECT_TRUE(surface.Contains(6, 1));
  EXPECT_FALSE(surface.Contains(7, 1));
  EXPECT_FALSE(surface.Contains(0, 2));
}

}  // namespace
}  // namespace konturin::raster
