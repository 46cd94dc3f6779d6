#include <gtest/gtest.h>

#include <cstdint>

#include "raster/HugePages.h"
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

// Small surfaces begin on a cache line, those of a few megabytes on a huge page; either kind is
// written throughout, copied, moved and resized into the other and back, and still holds its
// pixels (a block handed back with the wrong alignment aborts under the sanitizers).
TEST(Surface, PixelsBeginOnACacheLineOrAHugePage) {
  const auto address = [](const Surface& s) { return reinterpret_cast<std::uintptr_t>(s.Bits()); };
  for (const auto& [w, h] :
       {std::pair{543, 441}, std::pair{1024, 1023}, std::pair{1024, 1024}, std::pair{1920, 1080}}) {
    Surface surface(w, h);
    const auto bytes = static_cast<std::size_t>(surface.BytesPerLine()) * h;
    EXPECT_EQ(address(surface) % kCacheLineBytes, 0u) << w << "x" << h;
    if (WantsHugePages(bytes)) {
      EXPECT_EQ(address(surface) % kHugePageBytes, 0u) << w << "x" << h;
    }
    surface.Erase(clBlue);
    Surface copy = surface;
    EXPECT_EQ(copy.ColorAt(w - 1, h - 1), clBlue) << w << "x" << h;
    Surface moved = std::move(copy);
    moved.Resize(w > 600 ? 300 : 1920, w > 600 ? 200 : 1080);
    moved.Erase(clRed);
    EXPECT_EQ(moved.ColorAt(moved.Width() - 1, moved.Height() - 1), clRed);
    moved = surface;
    EXPECT_EQ(moved.ColorAt(w - 1, 0), clBlue) << w << "x" << h;
  }
}

}  // namespace
}  // namespace konturin::raster
