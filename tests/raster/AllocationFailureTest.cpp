#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "raster/ReachedBits.h"
#include "raster/Surface.h"
#include "support/MemoryCap.h"

namespace konturin::raster {
namespace {

using testing::ChildResult;
using testing::MemoryCapsWork;
using testing::RunWithMemoryHeadroom;

// Room for the test's own small allocations, far less than the gibibyte each step asks for.
constexpr std::size_t kHeadroom = std::size_t{256} << 20;

// Each step ends False unless the allocation failed and left the object exactly as it was: a
// run where the cap did not make it fail fails the test too.
TEST(AllocationFailureTest, AFailedResizeLeavesTheSurfaceAsItWas) {
  if (!MemoryCapsWork()) GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  const ChildResult result = RunWithMemoryHeadroom(kHeadroom, [] {
    Surface surface(4, 3);
    surface.Erase(clRed);
    try {
      surface.Resize(16384, 16384);  // a gibibyte of pixels
      return false;
    } catch (const std::bad_alloc&) {
    }
    if (surface.Width() != 4 || surface.Height() != 3) return false;
    surface.Erase(clGreen);  // writes through every row it claims to have
    return surface.ColorAt(3, 2) == clGreen;
  });
  EXPECT_EQ(result, ChildResult::True);
}

TEST(AllocationFailureTest, AFailedStartLeavesTheFillMaskAsItWas) {
  if (!MemoryCapsWork()) GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  const ChildResult result = RunWithMemoryHeadroom(kHeadroom, [] {
    ReachedBits bits;
    bits.Start(64, 2);
    bits.Mark(1, 0, 63);
    try {
      bits.Start(1 << 30, 16);  // two gibibytes of words
      return false;
    } catch (const std::bad_alloc&) {
    }
    return bits.WordsPerRow() == 1 && bits.Word(1, 0) == ~std::uint64_t{0};
  });
  EXPECT_EQ(result, ChildResult::True);
}

}  // namespace
}  // namespace konturin::raster
