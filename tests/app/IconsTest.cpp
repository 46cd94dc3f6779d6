/*
 * Draws the SVG icons from the program's resources and samples single pixels, testing each against
 * a loose colour range instead of an exact value. A table gives every icon its path, size and
 * probes, and one parameterised test runs over it: it first checks the SVG itself, then the drawn
 * image, then the probes. A separate test counts colours over the whole save icon, using the same
 * predicates.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QSvgRenderer>
#include <ostream>
#include <vector>

namespace {

// The ranges leave room for small shifts in shade. Only IsTransparent looks at alpha, so the
// others judge a pixel by its colour channels alone.
bool IsWhite(QColor c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }
// Blue must lead green by more than 40: (80, 140, 200) passes, while the more cyan (60, 170, 200)
// does not.
bool IsBlue(QColor c) { return c.blue() > 150 && c.red() < 100 && c.blue() > c.green() + 40; }
bool IsGreen(QColor c) { return c.green() > 120 && c.red() < 100 && c.blue() < 100; }
// Value is the largest channel, so a navy of (20, 30, 85) is dark, not blue.
bool IsDark(QColor c) { return c.value() < 90; }
// The upper limit on value keeps this apart from IsWhite, which needs every channel above 240.
bool IsLightGrey(QColor c) { return c.saturation() < 60 && c.value() > 170 && c.value() < 240; }
bool IsYellow(QColor c) { return c.red() > 200 && c.green() > 170 && c.blue() < 80; }
// Green separates this from yellow: (250, 130, 20) is orange, (250, 210, 20) yellow, and exactly
// 170 is neither.
bool IsOrange(QColor c) {
  return c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 60;
}
// Red between 100 and 200 keeps this clear of both IsBlue and IsWhite.
bool IsLightBlue(QColor c) {
  return c.blue() > 220 && c.green() > 180 && c.red() > 100 && c.red() < 200;
}
bool IsTransparent(QColor c) { return c.alpha() == 0; }

// Drawn as the program draws it: through QIcon at the icon's own size.
QImage Render(const QString& path, int size) {
  return QIcon(path).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A point counted from the image's top left corner, the test its colour must pass, and the words
// that complete "should be" in the failure message.
struct Probe {
  int x, y;
  bool (*is)(QColor);
  const char* what;
};

struct IconCase {
  const char* path;
  int size;
  std::vector<Probe> probes;
};

// GoogleTest finds this by argument lookup and names a failing case by its path instead of dumping
// its bytes.
void PrintTo(const IconCase& icon, std::ostream* out) { *out << icon.path; }

class IconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconTest, LoadsAtItsSizeAndShowsItsColoursWhereDescribed) {
  const IconCase& icon = GetParam();
  QSvgRenderer renderer(QString(icon.path));
  ASSERT_TRUE(renderer.isValid());
  // Render asks for a given size, so a wrong size in the SVG itself has to be caught here.
  EXPECT_EQ(renderer.defaultSize(), QSize(icon.size, icon.size));

  const QImage image = Render(icon.path, icon.size);
  // Probe coordinates are image pixels, so a pixmap of another size must stop the test before any
  // is read.
  ASSERT_EQ(image.size(), QSize(icon.size, icon.size));
  for (const Probe& probe : icon.probes) {
    const QColor colour = image.pixelColor(probe.x, probe.y);
    EXPECT_TRUE(probe.is(colour)) << "(" << probe.x << ", " << probe.y << ") should be "
                                  << probe.what << ", is "
                                  << colour.name(QColor::HexArgb).toStdString();
  }
}

// Coordinates run from 0 to size - 1. The icon's two line probes, (32, 32) and (55, 9), both have
// x + y = 64 and so lie on one diagonal.
INSTANTIATE_TEST_SUITE_P(
    Images, IconTest,
    ::testing::Values(IconCase{":/icons/new.svg",
                               22,
                               {{10, 12, IsWhite, "the blank sheet"},
                                {4, 12, IsBlue, "the sheet's left outline"},
                                {10, 20, IsBlue, "the sheet's bottom outline"},
                                {19, 2, IsTransparent, "the folded-away corner"},
                                {1, 12, IsTransparent, "outside the sheet"}}},
                      IconCase{":/icons/redraw.svg",
                               22,
                               {{11, 4, IsGreen, "the top arrow"},
                                {11, 18, IsGreen, "the bottom arrow"},
                                {11, 11, IsTransparent, "the middle of the circle"}}},
                      IconCase{":/icons/save.svg",
                               22,
                               {{10, 5, IsWhite, "the label at the top"},
                                {3, 11, IsBlue, "the disk's case"},
                                {18, 11, IsBlue, "the disk's case"},
                                {8, 17, IsLightGrey, "the shutter at the bottom"},
                                {2, 11, IsDark, "the outline"}}},
                      IconCase{":/icons/konturin.svg",
                               64,
                               {{6, 30, IsYellow, "the triangle's upright side"},
                                {30, 58, IsYellow, "the triangle's base"},
                                {42, 54, IsWhite, "inside the triangle"},
                                {16, 40, IsLightBlue, "inside the circle"},
                                {24, 48, IsLightBlue, "inside the circle"},
                                {11, 44, IsOrange, "the circle's outline"},
                                {32, 32, IsOrange, "the line crossing the triangle"},
                                {55, 9, IsOrange, "the line beyond the long side"},
                                {50, 20, IsTransparent, "outside the triangle"}}}),
    [](const ::testing::TestParamInfo<IconCase>& param_info) {
      // Turns ":/icons/new.svg" into "new". Test names must be unique within the suite and hold
      // only letters, digits and underscores, so file names must too.
      return QFileInfo(param_info.param.path).baseName().toStdString();
    });

// The save icon must read as a blue disk: blue covers more of it than any other colour.
TEST(SaveIcon, BlueIsItsMainColour) {
  const QImage image = Render(":/icons/save.svg", 22);
  // The four ranges don't overlap, so a pixel adds to one count at most; blended edge pixels may
  // add to none.
  int blue = 0, white = 0, grey = 0, dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      // A fully transparent pixel reads as black and would otherwise be counted as dark.
      if (IsTransparent(colour)) continue;
      blue += IsBlue(colour);
      white += IsWhite(colour);
      grey += IsLightGrey(colour);
      dark += IsDark(colour);
    }
  }
  // The comparison is strict: a tie fails, and so does an empty image, where 0 is not greater than
  // 0.
  EXPECT_GT(blue, white);
  EXPECT_GT(blue, grey);
  EXPECT_GT(blue, dark);
}

}  // namespace
