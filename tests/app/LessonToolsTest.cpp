// The lesson's tools over the picture: the grid of script coordinates ("Сетка") and a target to
// draw towards ("Образец…"), shown through the picture with the match in the label, or the
// picture's differences from it ("Показывать различия"). What they
// show is on the screen only: the surface's buffer, Save picture and konturin-render never
// hold it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <vector>

#include "MainWindowFixture.h"
#include "app/window/ColourSwatch.h"
#include "raster/Color.h"
#include "raster/DifferencePicture.h"
#include "raster/PictureParts.h"
#include "raster/Surface.h"
#include "script/DifferenceLegend.h"
#include "script/LessonOverlay.h"
#include "script/MatchText.h"
#include "script/SurfaceGrid.h"

namespace {

using konturin::script::kGridLabelBox;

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
  // Loads the target through its dialog.
  void LoadTarget(const QString& path) {
    dialogs_->target_names.push_back(path);
    Trigger("TargetAction");
  }
  QString ScriptTarget(const char* script) {
    return WriteFile(QStringLiteral("target.txt"), QByteArray(script));
  }
  // Moves the pointer over the surface as the mouse would, through the window.
  void PointAt(QPoint pixel) {
    QTest::mouseMove(form_->windowHandle(), Surface()->mapTo(form_, pixel));
    Settle();
  }
  QRgb Face() const { return QColor(QStringLiteral("#") + FaceColorHex()).rgb(); }
  // The label's match of two drawings, from the core's own count.
  static QString MatchOf(const QImage& picture, const QImage& target, QRgb face) {
    const konturin::raster::Surface wanted = SurfaceOf(target);
    const konturin::raster::TGraphicsColor background = konturin::raster::ToColor(face);
    return QString::fromStdString(konturin::script::MatchText(
        konturin::script::MatchLesson(SurfaceOf(picture), wanted, background,
                                      konturin::raster::PictureParts(wanted, background))));
  }
  static konturin::raster::Surface SurfaceOf(const QImage& image) {
    konturin::raster::Surface surface(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) surface.Row(y)[x] = image.pixel(x, y);
    }
    return surface;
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

// The screen shows the core's grid over the pass's picture, at the picture's zoom, and the
// numbers every 100 on a light box along the top and left edges, beside their lines.
TEST_F(LessonToolsTest, TheGridShowsTheCoresLinesAndItsNumbersAtThePicturesZoom) {
  SetScript(QString::fromUtf8(kPicture));
  Trigger("GridAction");
  for (const int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    Slider()->setValue(zoom);
    Settle();
    konturin::raster::Surface expected = SurfaceOf(Rendered());
    konturin::script::DrawGridLines(
        expected, konturin::script::GridOf(expected.Width(), expected.Height(), zoom));
    const konturin::script::SurfaceGrid grid =
        konturin::script::GridOf(expected.Width(), expected.Height(), zoom);
    ASSERT_FALSE(grid.top.empty());
    // Where the numbers' boxes stand, beside their lines.
    std::vector<QRect> boxes;
    for (const auto& label : grid.top) boxes.emplace_back(label.pixel + 2, 0, 30, 16);
    for (const auto& label : grid.left) boxes.emplace_back(0, label.pixel + 2, 30, 16);
    const QImage shown = OnScreen();
    int unlike = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const bool in_box = std::any_of(boxes.begin(), boxes.end(),
                                        [&](const QRect& box) { return box.contains(x, y); });
        if (!in_box && shown.pixel(x, y) != expected.Row(y)[x]) ++unlike;
      }
    }
    EXPECT_EQ(unlike, 0) << "outside the numbers, the core's grid over the picture";
    EXPECT_NE(shown.pixel(50 * zoom, 77), SurfaceOf(Rendered()).Row(77)[50 * zoom])
        << "the strong line x = 50";
    int box = 0;
    int ink = 0;
    for (int y = 0; y < 12; ++y) {
      for (int x = 100 * zoom + 2; x < 100 * zoom + 16; ++x) {
        if (shown.pixel(x, y) == kGridLabelBox) ++box;
        if (qGray(shown.pixel(x, y)) < 100) ++ink;
      }
    }
    EXPECT_GT(box, 0) << "the number 100's box";
    EXPECT_GT(ink, 0) << "its figures";
  }
}

TEST_F(LessonToolsTest, TheGridNeverReachesTheSavedPicture) {
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  Trigger("GridAction");
  EXPECT_EQ(Shown(), Rendered()) << "the surface's buffer holds the pass's picture alone";
  EXPECT_EQ(Pixels(SavePicture()), Rendered());
  EXPECT_TRUE(Action("GridAction")->isChecked());
}

// Scripts on the surface and as the target, and the label's match of them.
struct MatchCase {
  const char* name;
  const char* picture;
  const char* target;
  const char* label;  // null: what the core counts for konturin-render's two drawings
};

const MatchCase kMatchCases[] = {
    {"TheSameScript", kPicture, kPicture, "совпадение 100,0 %, частей 3 из 3"},
    {"NothingInCommon", "Окружность 400, 300, 20\n", "Прямоугольник 10, 10, 50, 50\n",
     "совпадение 0,0 %, частей 0 из 1"},
    {"NothingDrawnYet", "", "Прямоугольник 10, 10, 50, 50\n", "совпадение 0,0 %, частей 0 из 1"},
    {"HalfWay", "Цвет_закраски КРАСНЫЙ\nПрямоугольник 20, 20, 120, 120\n", kPicture, nullptr},
};

class TargetMatchTest : public LessonToolsTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(TargetMatchTest, TheLabelShowsTheMatchBesideTheCoordinates) {
  const MatchCase& c = GetParam();
  const QString target = ScriptTarget(c.target);
  SetScript(QString::fromUtf8(c.target));
  const QImage target_drawn = Rendered();
  SetScript(QString::fromUtf8(c.picture));
  Redraw();
  LoadTarget(target);
  const QString match =
      c.label != nullptr ? QString::fromUtf8(c.label) : MatchOf(Rendered(), target_drawn, Face());
  EXPECT_TRUE(match.startsWith(QStringLiteral("совпадение ")));
  EXPECT_EQ(Label()->text(), match) << "the match alone while the pointer is elsewhere";
  // From elsewhere first: a move to where the last test left the pointer would not be one.
  PointAt(QPoint(290, 290));
  PointAt(QPoint(300, 300));
  EXPECT_EQ(Label()->text(), QStringLiteral("X 300  Y 300    ") + match);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TargetMatchTest, testing::ValuesIn(kMatchCases),
                         [](const testing::TestParamInfo<MatchCase>& param) {
                           return std::string(param.param.name);
                         });

// A PNG of another size is compared over the common part, and the label says so.
TEST_F(LessonToolsTest, APngTargetOfAnotherSizeIsComparedOverTheCommonPart) {
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  const QString part = TempPath(QStringLiteral("part.png"));
  ASSERT_TRUE(Rendered().copy(0, 0, 200, 150).save(part));
  LoadTarget(part);
  EXPECT_EQ(Label()->text(), QStringLiteral("совпадение 100,0 % (общая часть), частей 3 из 3"));
  const QString whole = TempPath(QStringLiteral("whole.png"));
  ASSERT_TRUE(Rendered().save(whole));
  LoadTarget(whole);
  EXPECT_EQ(Label()->text(), QStringLiteral("совпадение 100,0 %, частей 3 из 3"));
  SetScript(QString());
  Redraw();
  EXPECT_EQ(Label()->text(), QStringLiteral("совпадение 0,0 %, частей 0 из 3"))
      << "the match follows the picture";
}

// The target shows through where it drew, at its weight; where the picture matches it, the
// picture shows as it is. A script target is drawn at the picture's zoom.
TEST_F(LessonToolsTest, AScriptTargetShowsThroughAndFollowsTheZoom) {
  LoadTarget(ScriptTarget("Прямоугольник 100, 100, 150, 150\n"));
  const QRgb face = Face();
  konturin::raster::Surface ghost(1, 1);
  ghost.Erase(konturin::raster::ToColor(face));
  konturin::raster::Surface black(1, 1);
  black.Erase(konturin::raster::clBlack);
  konturin::script::LayTargetGhost(ghost, black, face);
  const QRgb through = ghost.Row(0)[0];
  ASSERT_NE(through, face);
  EXPECT_EQ(OnScreen().pixel(100, 120), through);
  EXPECT_EQ(OnScreen().pixel(200, 120), face);
  Slider()->setValue(2);
  Settle();
  EXPECT_EQ(OnScreen().pixel(200, 240), through) << "drawn again at zoom 2";
  EXPECT_EQ(OnScreen().pixel(100, 120), face);
  EXPECT_EQ(Shown(), Rendered()) << "the surface's buffer holds the pass's picture alone";
  SetScript(QStringLiteral("Прямоугольник 100, 100, 150, 150\n"));
  Redraw();
  EXPECT_EQ(OnScreen(), Rendered()) << "a picture that matches shows as it is";
  // The target's parts found again at zoom 2: those of zoom 1 would not be where it draws.
  EXPECT_EQ(Label()->text(), QStringLiteral("совпадение 100,0 %, частей 1 из 1"));
}

TEST_F(LessonToolsTest, TheTargetAndTheGridNeverReachTheSavedPicture) {
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  LoadTarget(ScriptTarget("Окружность 100, 300, 80\nЛиния 0, 0, 500, 400\n"));
  Trigger("GridAction");
  EXPECT_NE(OnScreen(), Rendered());
  EXPECT_EQ(Shown(), Rendered());
  EXPECT_EQ(Pixels(SavePicture()), Rendered());
}

TEST_F(LessonToolsTest, DroppingTheTargetBringsBackThePlainPicture) {
  EXPECT_FALSE(Action("DropTargetAction")->isEnabled()) << "no target yet";
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  LoadTarget(ScriptTarget("Окружность 100, 300, 80\n"));
  EXPECT_TRUE(Action("DropTargetAction")->isEnabled());
  Trigger("DropTargetAction");
  EXPECT_FALSE(Action("DropTargetAction")->isEnabled());
  EXPECT_EQ(OnScreen(), Rendered());
  EXPECT_TRUE(Label()->text().isEmpty());
}

// A target script of many seconds' drawing is drawn on a thread of its own: the action returns
// at once with the drawing still going on and nothing shown of it yet, and the window goes on
// taking typing. Dropping the target abandons its drawing.
TEST_F(LessonToolsTest, AHeavyTargetScriptIsDrawnOffTheWindowsThread) {
  QByteArray script;
  for (int i = 0; i < 40000; ++i) {
    script += i % 2 == 0 ? "Цвет_закраски КРАСНЫЙ\n" : "Цвет_закраски СИНИЙ\n";
    script += "Закрасить 5, 5, ЧЕРНЫЙ\n";
  }
  dialogs_->target_names.push_back(WriteFile(QStringLiteral("heavy.txt"), script));
  Action("TargetAction")->trigger();
  EXPECT_TRUE(State().PassPending()) << "the drawing ended inside the action";
  EXPECT_FALSE(Action("DropTargetAction")->isEnabled()) << "shown before it was drawn";
  Memo()->insertPlainText(QStringLiteral("// пока рисуется образец"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// пока рисуется образец"));
  EXPECT_TRUE(State().PassPending());
  Trigger("DropTargetAction");
  EXPECT_FALSE(State().PassPending());
  EXPECT_TRUE(dialogs_->ErrorTexts().empty());
}

// What cannot be read, decoded or drawn is reported as Open reports an unreadable script, and
// the target before it stays.
TEST_F(LessonToolsTest, AnUnreadableTargetIsReportedAndChangesNothing) {
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  const QString good = ScriptTarget("Окружность 100, 300, 80\n");
  LoadTarget(good);
  const QImage before = OnScreen();
  const QString label = Label()->text();
  QDir(dir_.path()).mkdir(QStringLiteral("folder"));
  struct Bad {
    QString path;
    QString extra;
  };
  const Bad bad[] = {
      {TempPath(QStringLiteral("missing.png")), {}},
      {TempPath(QStringLiteral("folder")), {}},
      {WriteFile(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\nnot a picture")), {}},
      {WriteFile(QStringLiteral("faulty.txt"), QByteArray("Линия к 1, 2\nЭллипс 1, 2, 3\n")),
       QStringLiteral("\nОшибка в команде Эллипс (строка 2)")},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.path.toStdString());
    dialogs_->calls.clear();
    LoadTarget(b.path);
    ASSERT_EQ(dialogs_->ErrorTexts().size(), 1u);
    EXPECT_EQ(
        dialogs_->ErrorTexts()[0].toStdString(),
        (QStringLiteral("Не удается считать данные из файла ") + b.path + b.extra).toStdString());
    EXPECT_EQ(OnScreen(), before);
    EXPECT_EQ(Label()->text(), label);
    EXPECT_TRUE(Action("DropTargetAction")->isEnabled());
  }
}

// The differences show the core's difference picture of the pass's picture against the target,
// at the picture's zoom; they wait for a target, and go with it.
TEST_F(LessonToolsTest, TheDifferencesShowTheDifferencePictureOfTheTarget) {
  const char kTarget[] = "Цвет_рисования КРАСНЫЙ\nОкружность 60, 60, 40\nЛиния 0, 200, 300, 200\n";
  QAction* differences = Action("DifferencesAction");
  EXPECT_TRUE(differences->isCheckable());
  EXPECT_FALSE(differences->isEnabled()) << "no target yet";
  const QString target = ScriptTarget(kTarget);
  Slider()->setValue(2);
  SetScript(QString::fromUtf8(kTarget));
  const QImage target_drawn = Rendered();
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  LoadTarget(target);
  EXPECT_TRUE(differences->isEnabled());
  Trigger("DifferencesAction");
  const konturin::raster::Surface expected = konturin::raster::DifferencePicture(
      SurfaceOf(Rendered()), SurfaceOf(target_drawn), konturin::raster::ToColor(Face()));
  const konturin::raster::Surface shown = SurfaceOf(OnScreen());
  ASSERT_EQ(shown.Width(), expected.Width());
  EXPECT_TRUE(
      std::equal(shown.Bits(), shown.Bits() + shown.Width() * shown.Height(), expected.Bits()))
      << "the screen shows the difference picture";
  EXPECT_EQ(Shown(), Rendered()) << "the surface's buffer holds the pass's picture alone";
  EXPECT_EQ(Pixels(SavePicture()), Rendered());
  EXPECT_EQ(OnScreen().pixel(240, 400), konturin::raster::ToPixel(konturin::raster::kMissingMark))
      << "the target's line, still to be drawn";
  Trigger("DropTargetAction");
  EXPECT_FALSE(differences->isEnabled());
  EXPECT_FALSE(differences->isChecked());
  EXPECT_EQ(OnScreen(), Rendered());
}

// Beside the differences, at the right of the status row, the core's legend of their colours:
// there while they show, gone with them or with the target.
TEST_F(LessonToolsTest, TheLegendShowsWithTheDifferences) {
  QWidget* legend = form_->findChild<QWidget*>(QStringLiteral("DifferenceLegend"));
  ASSERT_NE(legend, nullptr);
  EXPECT_FALSE(legend->isVisible()) << "no target yet";
  QStringList words;
  for (const QLabel* label : legend->findChildren<QLabel*>()) words.append(label->text());
  QStringList meanings;
  for (const konturin::script::LegendEntry& entry : konturin::script::kDifferenceLegend) {
    meanings.append(
        QString::fromUtf8(entry.meaning.data(), static_cast<qsizetype>(entry.meaning.size())));
  }
  EXPECT_EQ(words, meanings);
  // In the order they were made, which is the row's; a swatch is no QObject of its own kind.
  QList<QRgb> swatches;
  for (QObject* child : legend->children()) {
    if (const auto* swatch = dynamic_cast<konturin::app::ColourSwatch*>(child)) {
      swatches.append(swatch->Colour().rgb());
    }
  }
  EXPECT_EQ(swatches, (QList<QRgb>{konturin::raster::ToPixel(konturin::raster::kMissingMark),
                                   konturin::raster::ToPixel(konturin::raster::kExtraMark),
                                   konturin::raster::ToPixel(konturin::raster::kOtherColourMark)}));
  LoadTarget(ScriptTarget("Прямоугольник 10, 10, 50, 50\n"));
  EXPECT_FALSE(legend->isVisible()) << "the target shows through, without marks";
  Trigger("DifferencesAction");
  EXPECT_TRUE(legend->isVisible());
  const int label_left = Label()->geometry().left();
  EXPECT_GT(legend->geometry().left(), Label()->geometry().right()) << "right of the label";
  Trigger("DifferencesAction");
  EXPECT_FALSE(legend->isVisible());
  EXPECT_EQ(Label()->geometry().left(), label_left) << "the label stays where it was";
  Trigger("DifferencesAction");
  Trigger("DropTargetAction");
  EXPECT_FALSE(legend->isVisible());
}

// The tools combine with the lines on the picture: the line shown fades all but its own pixels
// of the difference picture; step mode's picture is the one the target is matched against.
TEST_F(LessonToolsTest, TheTargetCombinesWithTheLineShownAndWithStepMode) {
  SetScript(QString::fromUtf8(kPicture));
  Redraw();
  LoadTarget(ScriptTarget(
      "Цвет_закраски КРАСНЫЙ\nПрямоугольник 20, 20, 120, 120\nЗакрасить 60, 60, ЧЕРНЫЙ\n"));
  Trigger("DifferencesAction");
  const QRgb square = OnScreen().pixel(45, 45);
  Memo()->setTextCursor(QTextCursor(Memo()->document()->findBlockByNumber(4)));
  Trigger("ShowLineAction");
  EXPECT_EQ(OnScreen().pixel(250, 90), konturin::raster::ToPixel(konturin::raster::kExtraMark))
      << "the circle of line 5, drawn where the target has nothing";
  EXPECT_NE(OnScreen().pixel(45, 45), square) << "the square, not of line 5, fades further";
  Trigger("ShowLineAction");
  Trigger("DifferencesAction");
  Trigger("StepAction");
  Memo()->setTextCursor(QTextCursor(Memo()->document()->findBlockByNumber(2)));
  Settle();
  EXPECT_EQ(Label()->text(), QStringLiteral("совпадение 100,0 %, частей 2 из 2"))
      << "the step of line 3";
  Memo()->setTextCursor(QTextCursor(Memo()->document()->findBlockByNumber(1)));
  Settle();
  EXPECT_TRUE(Label()->text().endsWith(QStringLiteral("%, частей 1 из 2")))
      << Label()->text().toStdString() << ": not filled yet";
}

// A lesson's target stays while the learner starts again or opens another attempt.
TEST_F(LessonToolsTest, NewAndOpenKeepTheTarget) {
  LoadTarget(ScriptTarget("Прямоугольник 10, 10, 50, 50\n"));
  dialogs_->yes_no.push_back(true);
  Trigger("NewDocAction");
  EXPECT_EQ(Label()->text(), QStringLiteral("совпадение 0,0 %, частей 0 из 1"));
  OpenFile(QStringLiteral("attempt.txt"), QByteArray("Прямоугольник 10, 10, 50, 50\r\n"));
  Settle();
  EXPECT_EQ(Label()->text(), QStringLiteral("совпадение 100,0 %, частей 1 из 1"));
  EXPECT_TRUE(Action("DropTargetAction")->isEnabled());
}

}  // namespace
