// The lesson's tools over the picture: the grid of script coordinates ("Сетка"). What they show
// is on the screen only: the surface's buffer, Save picture and konturin-render never hold it.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>

#include "MainWindowFixture.h"
#include "raster/Color.h"
#include "script/SurfaceGrid.h"

namespace {

using konturin::script::kGridDark;
using konturin::script::kGridLabelBox;
using konturin::script::kGridLight;

// A red filled square and a blue circle on the face colour.
const char kPicture[] =
    "Цвет_закраски КРАСНЫЙ\n"
    "Прямоугольник 20, 20, 120, 120\n"
    "Закрасить 60, 60, ЧЕРНЫЙ\n"
    "Цвет_рисования СИНИЙ\n"
    "Окружность 250, 150, 60\n";

class LessonToolsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    FocusTheEditor();
  }

  void Redraw() {
    Action("RedrawAction")->trigger();
    Settle();
  }
  void Trigger(const char* action) {
    Action(action)->trigger();
    Settle();
  }

  // What the screen shows: the surface painted with what is drawn over it.
  QImage OnScreen() const {
    return Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  QLabel* Label() const { return form_->findChild<QLabel*>(QStringLiteral("CoordinatesLabel")); }

  QString SavePicture() {
    const QString path = TempPath(QStringLiteral("saved.png"));
    dialogs_->picture_names.push_back(path);
    Trigger("SavePictureAction");
    return path;
  }
  static QImage Pixels(const QString& path) {
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(LessonToolsTest, TheGridIsOffAtStartAndTicksItsItem) {
  QAction* grid = Action("GridAction");
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->isCheckable());
  EXPECT_FALSE(grid->isChecked());
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  EXPECT_EQ(OnScreen(), Rendered()) << "no grid until it is asked for";
  Trigger("GridAction");
  EXPECT_TRUE(grid->isChecked());
  EXPECT_NE(OnScreen(), Rendered());
  Trigger("GridAction");
  EXPECT_EQ(OnScreen(), Rendered()) << "the grid goes again";
}

// A line every 10 script units, a strong one every 50 with its halo, and the numbers every 100
// on a light box along the top and left edges; the picture shows between the lines.
TEST_F(LessonToolsTest, TheGridShowsItsLinesAndNumbersOverThePicture) {
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  const QImage plain = OnScreen();
  Trigger("GridAction");
  const QImage shown = OnScreen();
  const auto toned = [&](int x, int y) {
    return konturin::script::GridTone(plain.pixel(x, y)) == shown.pixel(x, y);
  };
  // Inside the red square, light over the red: a light line at x = 30 at every other pixel,
  // the strong one at x = 50 all along; on the face colour, dark.
  const QRgb red = konturin::raster::ToPixel(konturin::raster::clRed);
  EXPECT_EQ(shown.pixel(30, 64), kGridLight);
  EXPECT_EQ(shown.pixel(30, 65), red);
  EXPECT_EQ(shown.pixel(50, 64), kGridLight);
  EXPECT_EQ(shown.pixel(50, 65), kGridLight);
  EXPECT_EQ(shown.pixel(49, 65), red);
  EXPECT_EQ(shown.pixel(64, 40), kGridLight);
  EXPECT_EQ(shown.pixel(150, 300), kGridDark);
  EXPECT_EQ(shown.pixel(150, 301), kGridDark);
  EXPECT_EQ(shown.pixel(160, 300), kGridDark);
  EXPECT_EQ(shown.pixel(160, 301), plain.pixel(160, 301));
  for (const QPoint p : {QPoint(250, 89), QPoint(250, 90), QPoint(250, 211), QPoint(190, 150)}) {
    EXPECT_TRUE(toned(p.x(), p.y())) << p.x() << "," << p.y() << ": on the circle";
  }
  EXPECT_EQ(shown.pixel(45, 45), plain.pixel(45, 45)) << "between the lines, the picture";
  EXPECT_EQ(shown.pixel(45, 45), red);
  // The number 100 in its box just right of the line x = 100 on the top edge, and just below
  // the line y = 100 on the left edge: light box pixels and dark ink.
  const auto box_holds_ink = [&](QRect box) {
    int ink = 0;
    int light = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) {
        if (shown.pixel(x, y) == kGridLabelBox) ++light;
        if (qGray(shown.pixel(x, y)) < 100) ++ink;
      }
    }
    return light > 0 && ink > 0;
  };
  EXPECT_TRUE(box_holds_ink(QRect(102, 0, 14, 8)));
  EXPECT_TRUE(box_holds_ink(QRect(0, 102, 14, 8)));
  EXPECT_EQ(shown.pixel(100, 4), kGridDark) << "the box leaves its line visible";
  EXPECT_EQ(shown.pixel(4, 100), kGridDark);
}

// The grid follows the zoom: at zoom 2 the strong line of x = 50 is the pixel column 100.
TEST_F(LessonToolsTest, TheGridFollowsTheZoom) {
  Trigger("GridAction");
  Slider()->setValue(2);
  Settle();
  const QImage shown = OnScreen();
  const QRgb face = QColor(QStringLiteral("#") + FaceColorHex()).rgb();
  EXPECT_EQ(shown.pixel(100, 33), kGridDark);
  EXPECT_EQ(shown.pixel(99, 33), face);
  EXPECT_EQ(shown.pixel(20, 34), kGridDark);
  EXPECT_EQ(shown.pixel(20, 33), face);
  EXPECT_NE(shown.pixel(10, 33), kGridDark) << "x = 5 is no line of the grid";
}

TEST_F(LessonToolsTest, TheGridNeverReachesTheSavedPicture) {
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  Trigger("GridAction");
  EXPECT_EQ(Shown(), Rendered()) << "the surface's buffer holds the pass's picture alone";
  EXPECT_EQ(Pixels(SavePicture()), Rendered());
  EXPECT_TRUE(Action("GridAction")->isChecked());
}

}  // namespace
