// What the front ends show over a picture about one of its lines: all but that line's pixels
// faded towards the face colour, and a cross at a current point.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "script/LineOverlay.h"
#include "script/LineSource.h"
#include "script/SurfacePass.h"

namespace konturin::script {
namespace {

// Pixels carry opaque alpha in the top byte, then red, green and blue; Erase and the pass's
// background take a colour instead, hence the ToColor(kFace) calls below.
constexpr raster::Pixel kFace = 0xFFEFEFEF;
constexpr raster::Pixel kBlack = 0xFF000000;
constexpr raster::Pixel kWhite = 0xFFFFFFFF;

// Rectangle 1 under circle 2; line 3 draws nothing; the red line 4 crosses the rectangle.
const std::vector<std::string_view> kScript = {"Прямоугольник 20, 20, 100, 100",
                                               "Окружность 100, 60, 30", "// ничего",
                                               "Цвет_рисования КРАСНЫЙ", "Линия 0, 60, 150, 60"};

// Both come from one pass, so LineAt(x, y) names the line that last wrote the picture's pixel at
// the same place.
struct Drawn {
  raster::Surface picture;
  PixelLines record;
};

Drawn Draw() {
  Drawn drawn;
  PassRequest request;
  // The background must be the face colour: an undrawn pixel then has no distance to fade and
  // stays equal to kFace.
  request.inputs = {.width = 160, .height = 120, .background = raster::ToColor(kFace)};
  ViewLineSource lines(kScript);
  RunSurfacePass(request, lines, drawn.picture, nullptr, &drawn.record);
  return drawn;
}

TEST(LineOverlayTest, OnlyThePixelsTheLineWroteLastShowAsDrawn) {
  const Drawn drawn = Draw();
  // Lines count from 1: 3 is the comment and 5 the red line. 4 only sets the colour and is left
  // out.
  for (const std::int32_t line : {1, 2, 3, 5}) {
    SCOPED_TRACE(line);
    raster::Surface shown;
    FadeAllButLine(drawn.picture, drawn.record, line, kFace, shown);
    // The size comes from FadeAllButLine, as shown starts without one. A mismatch must stop the
    // test here, because the loops index both surfaces by it.
    ASSERT_EQ(shown.Width(), drawn.picture.Width());
    ASSERT_EQ(shown.Height(), drawn.picture.Height());
    int kept = 0;
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) {
        const raster::Pixel was = drawn.picture.Row(y)[x];
        const raster::Pixel is = shown.Row(y)[x];
        // The last writer owns a pixel: where the red line crosses the rectangle it belongs to 5,
        // so it fades when 1 is shown.
        if (drawn.record.LineAt(x, y) == line) {
          EXPECT_EQ(is, was) << x << "," << y;
          ++kept;
        } else if (was == kFace) {
          EXPECT_EQ(is, kFace) << "the face colour stays itself: " << x << "," << y;
        } else {
          EXPECT_NE(is, was) << x << "," << y;
        }
      }
    }
    // Without this count, a record that named no pixel for a line would pass the loops unnoticed.
    EXPECT_EQ(kept > 0, line != 3) << "the comment drew nothing: all of it fades";
  }
}

TEST(LineOverlayTest, AFadedPixelGoesMostOfTheWayToTheFaceColour) {
  const Drawn drawn = Draw();
  raster::Surface shown;
  FadeAllButLine(drawn.picture, drawn.record, 2, kFace, shown);
  // The rectangle's black top edge and the red line, neither of them line 2.
  ASSERT_EQ(drawn.picture.Row(20)[40], kBlack);
  // 239 · 180/255 = 168.7, which rounds to 169, or A9.
  EXPECT_EQ(shown.Row(20)[40], 0xFFA9A9A9u) << "0 + (239 - 0) · 180/255, rounded";
  ASSERT_EQ(drawn.picture.Row(60)[5], 0xFFFF0000u);
  // Red falls by 16 · 180/255 = 11.3 to 243.7, rounded to 244, or F4; green and blue rise from 0
  // as above.
  EXPECT_EQ(shown.Row(60)[5], 0xFFF4A9A9u) << "red: 255 + (239 - 255) · 180/255";
}

TEST(LineOverlayTest, TheCrossIsBlackOnAWhiteEdgeAndCutAtTheSurfacesEdges) {
  raster::Surface shown(40, 30);
  shown.Erase(raster::ToColor(kFace));
  MarkPoint(shown, {20, 15});
  const auto at = [&shown](int x, int y) { return shown.Row(y)[x]; };
  for (int d = -kCrossArm; d <= kCrossArm; ++d) {
    EXPECT_EQ(at(20 + d, 15), kBlack) << d;
    EXPECT_EQ(at(20, 15 + d), kBlack) << d;
    // At the centre these two neighbours lie on the other arm, so they are black.
    if (d != 0) {
      EXPECT_EQ(at(20 + d, 14), kWhite) << d;
      EXPECT_EQ(at(19, 15 + d), kWhite) << d;
    }
  }
  EXPECT_EQ(at(20 + kCrossArm + 1, 15), kWhite) << "the edge past the arm's end";
  EXPECT_EQ(at(20 + kCrossArm + 2, 15), kFace);
  // Three pixels off both arms, beyond the one-pixel white edge.
  EXPECT_EQ(at(23, 18), kFace) << "between the arms";

  // At a corner, and far beyond the surface: only what lies on it.
  MarkPoint(shown, {0, 0});
  EXPECT_EQ(at(0, 0), kBlack);
  EXPECT_EQ(at(kCrossArm, 0), kBlack);
  raster::Surface untouched(40, 30);
  untouched.Erase(raster::ToColor(kFace));
  raster::Surface far = untouched;
  // One step outwards from either coordinate no longer fits in 32 bits, so clipping has to cope
  // with the extremes without wrapping onto the surface.
  MarkPoint(far,
            {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});
  EXPECT_EQ(std::vector<raster::Pixel>(far.Bits(), far.Bits() + 40 * 30),
            std::vector<raster::Pixel>(untouched.Bits(), untouched.Bits() + 40 * 30));
}

}  // namespace
}  // namespace konturin::script
