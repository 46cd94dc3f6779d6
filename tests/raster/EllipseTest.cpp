/*
 * Checks the shape of ellipses and circles drawn with a pen of width 3 on a 64 by 64 surface. The
 * fixture sets up background, pen and a clear brush, and tests then either probe single pixels and
 * ink bounds or turn the whole surface into text with Redraw. Comparing such texts shows that two
 * calls draw the same figure, that a mirrored box gives a mirrored figure, or that the result
 * matches a reference computed pixel by pixel. Pen and brush settings carry over from one draw to
 * the next within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "raster/RasterCanvas.h"
#include "raster/RasterTestKit.h"

namespace konturin::raster {
namespace {

using testing::EllipseDistance;
using testing::kBackground;
using testing::kInk;
using testing::Picture;
using testing::ReferencePicture;
using testing::WithinPen;

constexpr int kSize = 64;

class EllipseTest : public ::testing::Test {
 protected:
  EllipseTest() : surface_(kSize, kSize), canvas_(surface_) {
    surface_.Erase(kBackground);
    canvas_.SetPenWidth(3);
    canvas_.SetBrushStyle(BrushStyle::Clear);
  }

  // Starts inverted, with left and top past the last pixel and right and bottom before the first,
  // so the first ink pixel sets all four. With no ink, left stays greater than right.
  struct Bounds {
    int left = kSize, top = kSize, right = -1, bottom = -1;
  };

  Bounds InkBounds() const {
    Bounds b;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (surface_.ColorAt(x, y) != kInk) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }

  // Erases first, so the text depends on this draw alone and not on earlier ones; the pen and
  // brush stay as the test left them.
  std::string Redraw(auto draw) {
    surface_.Erase(kBackground);
    draw(canvas_);
    return Picture(surface_);
  }

  // Declared before the canvas because members are built in this order and the canvas is
  // constructed on the surface.
  Surface surface_;
  RasterCanvas canvas_;
};

std::vector<std::string> Rows(const std::string& picture) {
  std::vector<std::string> rows;
  std::istringstream in(picture);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// Puts back the newline that Rows strips, one after each row, so a mirrored text can be compared
// directly with one from Redraw.
std::string Joined(const std::vector<std::string>& rows) {
  std::string picture;
  for (const std::string& row : rows) picture += row + '\n';
  return picture;
}

// Reversing the characters of a row mirrors the figure because a character stands for one pixel.
std::string MirroredLeftRight(const std::string& picture) {
  std::vector<std::string> rows = Rows(picture);
  for (std::string& row : rows) std::reverse(row.begin(), row.end());
  return Joined(rows);
}

std::string MirroredTopBottom(const std::string& picture) {
  std::vector<std::string> rows = Rows(picture);
  std::reverse(rows.begin(), rows.end());
  return Joined(rows);
}

TEST_F(EllipseTest, CircleOutlineIsCentredOnTheBoxEdges) {
  for (int r : {1, 2, 5, 12, 20, 28}) {
    surface_.Erase(kBackground);
    canvas_.EllipseC(32, 31, r, r);
    const Bounds b = InkBounds();
    // The pen reaches 1.5 beyond the radius, and along the axis pixel centres lie at whole
    // distances, so the last one painted is r + 1 away. For r = 5 the ink runs from column 26 to
    // 38.
    EXPECT_EQ(b.left, 32 - r - 1) << "r " << r;
    EXPECT_EQ(b.right, 32 + r + 1) << "r " << r;
    EXPECT_EQ(b.top, 31 - r - 1) << "r " << r;
    EXPECT_EQ(b.bottom, 31 + r + 1) << "r " << r;
    // With r = 1 the centre is itself within 1.5 of the curve and gets painted, so tiny circles
    // are left out.
    if (r >= 3) {
      EXPECT_EQ(surface_.ColorAt(32, 31), kBackground) << "r " << r;
    }
  }
}

TEST_F(EllipseTest, OutlinePassesThroughEveryPointOfTheEllipse) {
  struct Shape {
    int l, t, r, b;
  };
  for (const Shape s : {Shape{10, 10, 50, 50}, Shape{3, 20, 60, 31}, Shape{25, 2, 36, 61},
                        Shape{7, 9, 56, 40}, Shape{30, 10, 33, 50}}) {
    surface_.Erase(kBackground);
    canvas_.Ellipse(s.l, s.t, s.r, s.b);
    const double cx = (s.l + s.r) / 2.0, cy = (s.t + s.b) / 2.0;
    const double a = (s.r - s.l) / 2.0, b = (s.b - s.t) / 2.0;
    // 720 steps of half a degree make one full turn. Rounding to the nearest pixel moves a point
    // by at most about 0.71, well under the pen's 1.5, so the pixel must be ink.
    for (int i = 0; i < 720; ++i) {
      const double angle = i * std::numbers::pi / 360;
      const int x = static_cast<int>(std::lround(cx + a * std::cos(angle)));
      const int y = static_cast<int>(std::lround(cy + b * std::sin(angle)));
      ASSERT_EQ(surface_.ColorAt(x, y), kInk)
          << "box " << s.l << "," << s.t << "," << s.r << "," << s.b << " at " << x << "," << y;
    }
  }
}

TEST_F(EllipseTest, IsSymmetricAboutBothAxesOfItsBox) {
  // Mirroring sends column x to 63 - x, which also swaps the left and right edges: 10 and 51
  // become 12 and 53. Rows work the same way.
  for (const auto& [l, t, r, b] : {std::array{5, 8, 58, 40}, std::array{10, 3, 51, 60},
                                   std::array{20, 20, 44, 23}, std::array{2, 30, 61, 32}}) {
    const std::string picture = Redraw([&](Canvas& c) { c.Ellipse(l, t, r, b); });
    // The box is mirrored onto itself about the middle of the surface.
    const std::string mirror_x =
        Redraw([&](Canvas& c) { c.Ellipse(kSize - 1 - r, t, kSize - 1 - l, b); });
    const std::string mirror_y =
        Redraw([&](Canvas& c) { c.Ellipse(l, kSize - 1 - b, r, kSize - 1 - t); });
    EXPECT_EQ(MirroredLeftRight(picture), mirror_x);
    EXPECT_EQ(MirroredTopBottom(picture), mirror_y);
  }
}

TEST_F(EllipseTest, CornersInAnyOrderAndTheCircleFormDrawTheSameFigure) {
  const std::string expected = Redraw([](Canvas& c) { c.Ellipse(9, 14, 55, 47); });
  EXPECT_EQ(Redraw([](Canvas& c) { c.Ellipse(55, 47, 9, 14); }), expected);
  EXPECT_EQ(Redraw([](Canvas& c) { c.Ellipse(9, 47, 55, 14); }), expected);
  EXPECT_EQ(Redraw([](Canvas& c) { c.Ellipse(55, 14, 9, 47); }), expected);
  // Centre and radii give the box 32 - 23 = 9 to 55 and 30 - 16 = 14 to 46.
  EXPECT_EQ(Redraw([](Canvas& c) { c.EllipseC(32, 30, 23, 16); }),
            Redraw([](Canvas& c) { c.Ellipse(9, 14, 55, 46); }));
  // The sign of a radius does not matter.
  EXPECT_EQ(Redraw([](Canvas& c) { c.EllipseC(30, 30, -20, -20); }),
            Redraw([](Canvas& c) { c.EllipseC(30, 30, 20, 20); }));
}

TEST_F(EllipseTest, DegenerateBoxesDrawLinesAndDots) {
  auto line = [](int x1, int y1, int x2, int y2) {
    return ReferencePicture(kSize, kSize, [=](auto x, auto y) {
      return WithinPen(x, y, {x1, y1}, {x2, y2}, 3);
    });
  };
  EXPECT_EQ(Redraw([](Canvas& c) { c.Ellipse(20, 10, 20, 50); }), line(20, 10, 20, 50));
  EXPECT_EQ(Redraw([](Canvas& c) { c.Ellipse(5, 30, 60, 30); }), line(5, 30, 60, 30));
  // A zero horizontal radius collapses the box to column 40, from row 12 - 9 = 3 to row 21.
  EXPECT_EQ(Redraw([](Canvas& c) { c.EllipseC(40, 12, 0, 9); }), line(40, 3, 40, 21));
  // Two rows tall: the flat ellipse keeps its length, and its band is the pen's around it.
  EXPECT_EQ(Redraw([](Canvas& c) { c.Ellipse(60, 31, 5, 30); }),
            ReferencePicture(kSize, kSize, [](auto x, auto y) {
              return EllipseDistance(5, 30, 60, 31, x, y) <= 1.5L;
            }));
  // A single point grows to 3 by 3 pixels: the corners are about 1.41 from the centre, still
  // within 1.5.
  const std::string block = ReferencePicture(
      kSize, kSize, [](auto x, auto y) { return x >= 29 && x <= 31 && y >= 19 && y <= 21; });
  EXPECT_EQ(Redraw([](Canvas& c) { c.EllipseC(30, 20, 0, 0); }), block);
  EXPECT_EQ(Redraw([](Canvas& c) { c.Ellipse(30, 20, 30, 20); }), block);
}

TEST_F(EllipseTest, HollowBrushLeavesTheInsideAndSolidBrushPaintsIt) {
  surface_.Erase(clAqua);
  canvas_.SetPenColor(clRed);
  canvas_.Ellipse(10, 10, 50, 40);
  EXPECT_EQ(surface_.ColorAt(30, 25), clAqua);
  EXPECT_EQ(surface_.ColorAt(10, 25), clRed);

  // Setting the colour also turns the clear brush solid, so the same box is now filled.
  canvas_.SetBrushColor(clGreen);
  canvas_.Ellipse(10, 10, 50, 40);
  EXPECT_EQ(surface_.ColorAt(30, 25), clGreen);
  EXPECT_EQ(surface_.ColorAt(10, 25), clRed);
  EXPECT_EQ(surface_.ColorAt(50, 40), clAqua) << "the box's corner lies outside the ellipse";

  // A circle is always hollow, whatever the brush.
  surface_.Erase(clAqua);
  // The brush is still solid green here, so an aqua centre shows that EllipseC ignores it.
  canvas_.EllipseC(30, 30, 15, 15);
  EXPECT_EQ(surface_.ColorAt(30, 30), clAqua);
}

}  // namespace
}  // namespace konturin::raster
