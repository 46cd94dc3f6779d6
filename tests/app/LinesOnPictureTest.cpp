// The script's lines on the picture: the line that wrote the pixel under the pointer (in the
// label, and Ctrl+click to go to it), the figure of the cursor's line among the faded rest
// ("Показывать строку на рисунке"), and step mode ("По шагам"), whose picture for the cursor on
// line k is konturin-render's with --upto k. What is drawn over the picture is on the screen
// only: the surface's buffer and the saved picture never hold it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <cstdlib>

#include "MainWindowFixture.h"
#include "app/editor/ScriptEditor.h"
#include "app/window/ColourSwatch.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;

// Line 6 draws over the top left of line 1's rectangle; line 3 draws nothing.
const char kFigures[] =
    "Прямоугольник 20, 20, 120, 100\n"
    "Окружность 200, 60, 30\n"
    "// ничего\n"
    "Линия 20, 150, 220, 150\n"
    "Цвет_рисования КРАСНЫЙ\n"
    "Прямоугольник 20, 20, 60, 60\n";

// The current point moves at lines 1 and 3.
const char kPointMoves[] =
    "Установить 300, 200\n"
    "Окружность 200, 60, 30\n"
    "Линия к 350, 250\n"
    "Прямоугольник 20, 20, 120, 100\n"
    "// ничего\n";

// The house of the README, its pen blue for the door.
const char kHouse[] =
    "// дом\n"
    "Прямоугольник 100, 200, 300, 350\n"
    "Линия 100, 200, 200, 110\n"
    "Линия к 300, 200\n"
    "Цвет_закраски КРАСНЫЙ\n"
    "Закрасить 200, 180, ЧЕРНЫЙ\n"
    "Цвет_рисования СИНИЙ\n"
    "Окружность 200, 270, 30\n";
constexpr int kHouseLines = 8;

// Each pass starts where the one before left the point: the second pass draws another picture.
const char kWandering[] = "Линия к 100, 50\nЛиния к 20, 120\nЦвет_закраски КРАСНЫЙ\n";

const char kFaulty[] =
    "Окружность 60, 60, 30\n"
    "Линия к 150, 20\n"
    "Эллипс 1, 2, 3\n"
    "Линия 0, 0, 90, 90\n";
// Types text as a keyboard would, Cyrillic letters included.
void TypeInto(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                        QString(c), Qt::NoModifier);
  }
}

const QString kFaultyMessage = QStringLiteral("Ошибка в команде Эллипс (строка 3)");

class LinesOnPictureTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    FocusTheEditor();
  }

  QLabel* Label() const { return form_->findChild<QLabel*>(QStringLiteral("CoordinatesLabel")); }
  QColor SwatchColour(const char* name) const {
    return form_->findChild<konturin::app::ColourSwatch*>(QString::fromLatin1(name))->Colour();
  }

  void Redraw() {
    Action("RedrawAction")->trigger();
    Settle();
  }

  // Moves the pointer over the surface as the mouse would, through the window.
  void PointAt(QPoint pixel) {
    QTest::mouseMove(form_->windowHandle(), Surface()->mapTo(form_, pixel));
    Settle();
  }
  void PointAway() {
    QTest::mouseMove(form_->windowHandle(), Memo()->mapTo(form_, QPoint(20, 20)));
    Settle();
  }
  void CtrlClickAt(QPoint pixel) {
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::ControlModifier,
                      Surface()->mapTo(form_, pixel));
    Settle();
  }

  int CursorLine() const { return Memo()->textCursor().blockNumber() + 1; }
  void PutCursorOnLine(int line) {
    QTextCursor cursor(Memo()->document()->findBlockByNumber(line - 1));
    Memo()->setTextCursor(cursor);
    Settle();
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Memo(), static_cast<Qt::Key>(key), modifiers);
    Settle();
  }

  // What the screen shows: the surface painted with its overlay.
  QImage OnScreen() const {
    return Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  QColor Face() const { return QColor(QStringLiteral("#") + FaceColorHex()); }

  // Moved towards the face colour: every channel nearer to it than before, and not the same.
  bool Faded(QRgb shown, QRgb drawn) const {
    const QColor face = Face();
    const auto nearer = [](int now, int before, int target) {
      return std::abs(now - target) <= std::abs(before - target);
    };
    return shown != drawn && nearer(qRed(shown), qRed(drawn), face.red()) &&
           nearer(qGreen(shown), qGreen(drawn), face.green()) &&
           nearer(qBlue(shown), qBlue(drawn), face.blue());
  }

  void SavePicture(const QString& path) {
    dialogs_->picture_names.push_back(path);
    Action("SavePictureAction")->trigger();
    Settle();
  }
  static QImage Pixels(const QString& path) {
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
  }
};

struct PixelLine {
  QPoint pixel;
  const char* label;
};

TEST_F(LinesOnPictureTest, TheLabelNamesTheLineThatLastWroteThePixel) {
  SetScript(QString::fromUtf8(kFigures));
  Redraw();
  const PixelLine cases[] = {
      {{70, 20}, "X 70  Y 20  строка 1"},   {{40, 20}, "X 40  Y 20  строка 6"},
      {{200, 30}, "X 200  Y 30  строка 2"}, {{120, 150}, "X 120  Y 150  строка 4"},
      {{300, 300}, "X 300  Y 300"},  // no line wrote it
  };
  for (const PixelLine& c : cases) {
    SCOPED_TRACE(c.label);
    PointAt(c.pixel);
    EXPECT_EQ(Label()->text(), QString::fromUtf8(c.label));
  }
  // At another zoom the same pixel stands for other numbers, and another line may have written
  // it: the label follows the picture drawn at that zoom.
  Slider()->setValue(2);
  Settle();
  PointAt(QPoint(140, 40));
  EXPECT_EQ(Label()->text(), QStringLiteral("X 70  Y 20  строка 1"));
  PointAway();
  EXPECT_TRUE(Label()->text().isEmpty());
}

// The record is made for the picture on the screen, from the state its pass started from: the
// second pass of this script starts at (20, 120), so nothing is drawn near (0, 0) any more.
TEST_F(LinesOnPictureTest, TheLineIsThatOfThePassWhosePictureIsShown) {
  SetScript(QString::fromUtf8(kWandering));
  Redraw();
  PointAt(QPoint(2, 1));
  EXPECT_EQ(Label()->text(), QStringLiteral("X 2  Y 1  строка 1")) << "the first pass from (0, 0)";
  Redraw();
  EXPECT_EQ(Label()->text(), QStringLiteral("X 2  Y 1")) << "the second pass from (20, 120)";
  EXPECT_EQ(Shown(), Rendered(2));
  PointAt(QPoint(60, 85));
  EXPECT_EQ(Label()->text(), QStringLiteral("X 60  Y 85  строка 2")) << "line 2 drew over line 1";
}

// A plain repaint records nothing; the pointer over the surface asks for the record once, and
// while it stays there the paints' passes make it as they draw.
TEST_F(LinesOnPictureTest, OnlyWhatShowsTheRecordPaysForIt) {
  SetScript(QString::fromUtf8(kFigures));
  PointAway();
  for (int i = 0; i < 3; ++i) Redraw();
  EXPECT_EQ(State().RecordingPassesRun(), 0);
  EXPECT_EQ(State().ExtraPassesRun(), 0);
  PointAt(QPoint(70, 20));
  PointAt(QPoint(71, 20));
  EXPECT_EQ(State().ExtraPassesRun(), 1) << "one pass for the record of the picture shown";
  Slider()->setValue(2);
  Settle();
  EXPECT_EQ(State().RecordingPassesRun(), 1) << "the zoomed pass recorded as it drew";
  EXPECT_EQ(State().ExtraPassesRun(), 1);
}

// A long script's record is made on the worker: until it is there the label shows the
// coordinates alone, and the pointer's move did not wait for it.
TEST_F(LinesOnPictureTest, UntilTheRecordIsThereTheLabelShowsTheCoordinates) {
  State().RunEveryPassOnWorker();
  SetScript(QString::fromUtf8(kFigures));
  Redraw();
  const QPoint pixel(200, 30);
  // Sent straight to the surface: no event loop runs, so nothing is taken from the worker.
  QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Surface()->mapToGlobal(QPointF(pixel)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Surface(), &move);
  EXPECT_EQ(Label()->text(), QStringLiteral("X 200  Y 30"));
  EXPECT_TRUE(State().PassPending()) << "the record's pass runs on the worker";
  Settle();
  EXPECT_EQ(Label()->text(), QStringLiteral("X 200  Y 30  строка 2"));
}

TEST_F(LinesOnPictureTest, CtrlClickPutsTheCursorAtTheStartOfTheLineAndGivesTheEditorTheFocus) {
  SetScript(QString::fromUtf8(kFigures));
  Redraw();
  PutCursorOnLine(5);
  Memo()->moveCursor(QTextCursor::EndOfLine);
  Slider()->setFocus();
  CtrlClickAt(QPoint(200, 30));
  EXPECT_EQ(CursorLine(), 2);
  EXPECT_EQ(Memo()->textCursor().positionInBlock(), 0);
  EXPECT_TRUE(Memo()->hasFocus());
  CtrlClickAt(QPoint(40, 20));
  EXPECT_EQ(CursorLine(), 6) << "the line that wrote the pixel last";

  // A pixel no line wrote: nothing happens, not even to the focus.
  Memo()->moveCursor(QTextCursor::End);
  const int position = Memo()->textCursor().position();
  Slider()->setFocus();
  CtrlClickAt(QPoint(300, 300));
  EXPECT_EQ(Memo()->textCursor().position(), position);
  EXPECT_TRUE(Slider()->hasFocus());
  EXPECT_EQ(Memo()->toPlainText(), QString::fromUtf8(kFigures)) << "no coordinates typed";
}

TEST_F(LinesOnPictureTest, CtrlClickScrollsTheLineIntoView) {
  QString script;
  for (int i = 0; i < 400; ++i) script += QStringLiteral("// строка\n");
  script += QStringLiteral("Окружность 200, 60, 30\n");
  SetScript(script);
  Memo()->moveCursor(QTextCursor::Start);
  Redraw();
  // Made on the worker: the click waits for the record, the window does not.
  State().RunEveryPassOnWorker();
  Redraw();
  CtrlClickAt(QPoint(200, 30));
  EXPECT_EQ(CursorLine(), 401);
  EXPECT_TRUE(Memo()->viewport()->rect().contains(Memo()->cursorRect()));
}

TEST_F(LinesOnPictureTest, ShowingTheLineFadesTheRestAndMarksThePointItLeft) {
  SetScript(QString::fromUtf8(kPointMoves));
  Redraw();
  const QImage drawn = Shown();
  ASSERT_EQ(drawn, Rendered());
  const QPoint circle(200, 30), segment(325, 225), rectangle(70, 20);
  Action("ShowLineAction")->trigger();
  ASSERT_TRUE(Action("ShowLineAction")->isChecked());

  PutCursorOnLine(2);
  QImage screen = OnScreen();
  EXPECT_EQ(screen.pixel(circle), drawn.pixel(circle)) << "the circle shows as drawn";
  EXPECT_TRUE(Faded(screen.pixel(segment), drawn.pixel(segment)));
  EXPECT_TRUE(Faded(screen.pixel(rectangle), drawn.pixel(rectangle)));
  EXPECT_EQ(screen.pixel(300, 200), kBlack) << "the cross at (300, 200)";
  EXPECT_EQ(screen.pixel(304, 200), kBlack);
  EXPECT_EQ(screen.pixel(300, 196), kBlack);

  PutCursorOnLine(3);  // follows the cursor
  screen = OnScreen();
  EXPECT_EQ(screen.pixel(segment), drawn.pixel(segment));
  EXPECT_TRUE(Faded(screen.pixel(circle), drawn.pixel(circle)));
  EXPECT_EQ(screen.pixel(350, 250), kBlack) << "the cross moved to (350, 250)";

  PutCursorOnLine(5);  // a comment drew nothing: all of it fades
  screen = OnScreen();
  for (const QPoint pixel : {circle, segment, rectangle}) {
    EXPECT_TRUE(Faded(screen.pixel(pixel), drawn.pixel(pixel))) << pixel.x() << "," << pixel.y();
  }

  EXPECT_EQ(Shown(), drawn) << "the surface's own picture holds no overlay";
  const QString path = TempPath(QStringLiteral("shown-line.png"));
  SavePicture(path);
  EXPECT_EQ(Pixels(path), Rendered());

  Action("ShowLineAction")->trigger();
  EXPECT_EQ(OnScreen(), drawn) << "off: the picture as drawn";
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
}

// While the line is shown, moving the cursor or typing never runs a pass of the whole script,
// and a faulty line typed in brings no box: only the overlay follows.
TEST_F(LinesOnPictureTest, ShowingTheLineRedrawsNothingAsTheCursorMoves) {
  SetScript(QString::fromUtf8(kPointMoves));
  Redraw();
  Action("ShowLineAction")->trigger();
  Settle();
  const int passes = State().PassesRun();
  for (int line = 1; line <= 5; ++line) PutCursorOnLine(line);
  TypeInto(Memo(), QStringLiteral("Круг "));
  Settle();
  EXPECT_EQ(State().PassesRun(), passes);
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
}

TEST_F(LinesOnPictureTest, StepModeShowsTheScriptUpToTheCursorsLineAsKonturinRenderUptoDoes) {
  SetScript(QString::fromUtf8(kHouse));
  Redraw();
  const QImage whole = Shown();
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_F8);
  ASSERT_TRUE(Action("StepAction")->isChecked());
  EXPECT_TRUE(form_->findChild<QWidget*>(QStringLiteral("Swatches"))->isVisible());
  struct After {
    QPoint point;
    QColor pen, fill;
  };
  const QColor black(Qt::black), white(Qt::white), red(Qt::red), blue(Qt::blue);
  const After after[kHouseLines + 1] = {
      {},
      {{0, 0}, black, white},
      {{0, 0}, black, white},
      {{200, 110}, black, white},
      {{300, 200}, black, white},
      {{300, 200}, black, red},
      {{300, 200}, black, red},
      {{300, 200}, blue, red},
      {{300, 200}, blue, red},
  };
  // Down the script with the arrow keys, and back up.
  std::vector<int> lines;
  for (int k = 1; k <= kHouseLines; ++k) lines.push_back(k);
  for (int k = kHouseLines - 1; k >= 1; --k) lines.push_back(k);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int k = lines[i];
    SCOPED_TRACE(k);
    if (i > 0) Key(k > lines[i - 1] ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(CursorLine(), k);
    EXPECT_EQ(Shown(), Rendered(1, k));
    EXPECT_EQ(OnScreen().pixel(after[k].point), kBlack) << "the cross at the current point";
    EXPECT_EQ(SwatchColour("PenSwatch"), after[k].pen);
    EXPECT_EQ(SwatchColour("FillSwatch"), after[k].fill);
  }
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Shown(), whole) << "the last line: the whole script";

  Key(Qt::Key_F8);
  EXPECT_FALSE(form_->findChild<QWidget*>(QStringLiteral("Swatches"))->isVisible());
  EXPECT_EQ(Shown(), whole);
  EXPECT_EQ(OnScreen(), whole) << "no cross left on the screen";
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
}

// The step's picture is the surface's own: saved, it holds no cross, and is konturin-render's.
TEST_F(LinesOnPictureTest, TheStepsOverlayNeverReachesTheSavedPicture) {
  SetScript(QString::fromUtf8(kHouse));
  Action("StepAction")->trigger();
  Action("ShowLineAction")->trigger();
  PutCursorOnLine(4);
  ASSERT_NE(OnScreen(), Shown()) << "the screen shows the overlay";
  const QString path = TempPath(QStringLiteral("step.png"));
  SavePicture(path);
  EXPECT_EQ(Pixels(path), Shown());
  EXPECT_EQ(Pixels(path), Rendered(1, 4));
}

// Over a faulty line: the picture stops there as a pass does, the message stays in the label,
// and no box comes, whatever the cursor does; the window's remembered line is not touched.
TEST_F(LinesOnPictureTest, ScrubbingOverAFaultyLineShowsItsMessageInTheLabelNeverInABox) {
  SetScript(QString::fromUtf8(kFaulty));
  Redraw();  // the box, and the line remembered, as ever
  ASSERT_EQ(dialogs_->ErrorBoxes().size(), 1u);
  ASSERT_EQ(State().ErrorLineNum(), 2);
  const QImage before = Shown();
  auto* editor = static_cast<konturin::app::ScriptEditor*>(Memo());
  ASSERT_EQ(editor->FaultLine(), 2);

  PutCursorOnLine(1);
  Action("StepAction")->trigger();
  for (const int k : {1, 2, 3, 4, 3, 2, 3, 4}) {
    SCOPED_TRACE(k);
    if (CursorLine() != k) Key(k > CursorLine() ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(CursorLine(), k);
    EXPECT_EQ(Shown(), Rendered(1, k));
    EXPECT_EQ(Label()->text().contains(kFaultyMessage), k >= 3) << Label()->text().toStdString();
  }
  PointAt(QPoint(60, 30));
  EXPECT_TRUE(Label()->text().startsWith(QStringLiteral("X 60  Y 30  строка 1")));
  EXPECT_TRUE(Label()->text().contains(kFaultyMessage)) << "with the pointer over the surface too";
  EXPECT_EQ(dialogs_->ErrorBoxes().size(), 1u) << "no box in step mode";
  EXPECT_EQ(State().ErrorLineNum(), 2);
  EXPECT_EQ(editor->FaultLine(), 2);

  Action("StepAction")->trigger();
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(dialogs_->ErrorBoxes().size(), 1u);
  EXPECT_FALSE(Label()->text().contains(kFaultyMessage));
}

// Leaving step mode shows the picture that was there before it, pixel for pixel, with the state
// the passes carried then: the next F5 draws what the second pass of konturin-render draws.
TEST_F(LinesOnPictureTest, LeavingStepModeBringsBackThePictureAndTheStateOfBefore) {
  SetScript(QString::fromUtf8(kWandering));
  Redraw();
  const QImage before = Shown();
  ASSERT_EQ(before, Rendered(1));
  const auto fill = State().FillColor();
  Key(Qt::Key_F8);
  Key(Qt::Key_Home, Qt::ControlModifier);
  for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) Key(key);
  EXPECT_TRUE(State().ShowsDetached());
  EXPECT_NE(Shown(), before);
  const int run = State().PassesRun();
  Key(Qt::Key_F8);
  EXPECT_FALSE(State().ShowsDetached());
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(State().PassesRun(), run) << "no pass: the picture of before came back";
  EXPECT_EQ(State().FillColor(), fill);
  // As any paint would have after that first pass: the next one starts at (20, 120).
  Redraw();
  EXPECT_EQ(Shown(), Rendered(2));
}

// In step mode the picture follows typing too, and lines typed in are drawn at once.
TEST_F(LinesOnPictureTest, StepModeFollowsTheTextAsItFollowsTheCursor) {
  SetScript(QStringLiteral("Окружность 60, 60, 30\n"));
  Action("StepAction")->trigger();
  Memo()->moveCursor(QTextCursor::End);
  TypeInto(Memo(), QStringLiteral("Линия 0, 0, 90, 90"));
  Settle();
  EXPECT_EQ(CursorLine(), 2);
  EXPECT_EQ(Shown(), Rendered(1, 2));
  EXPECT_EQ(Shown().pixel(45, 45), kBlack);
  Key(Qt::Key_Home);
  QTest::keyClicks(Memo(), QStringLiteral("// "));
  Settle();
  EXPECT_EQ(Shown(), Rendered(1, 2));
  EXPECT_NE(Shown().pixel(45, 45), kBlack);
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty()) << "half-typed lines bring no box";
}

TEST_F(LinesOnPictureTest, StepCommandsWorkOnlyInStepMode) {
  SetScript(QString::fromUtf8(kHouse));
  PutCursorOnLine(3);
  for (const char* name : {"NextLineAction", "PreviousLineAction", "PlayAction"}) {
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
  }
  Action("StepAction")->trigger();
  for (const char* name : {"NextLineAction", "PreviousLineAction", "PlayAction"}) {
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
  }
  Action("NextLineAction")->trigger();
  Settle();
  EXPECT_EQ(CursorLine(), 4);
  EXPECT_EQ(Shown(), Rendered(1, 4));
  Action("PreviousLineAction")->trigger();
  Action("PreviousLineAction")->trigger();
  Settle();
  EXPECT_EQ(CursorLine(), 2);
  EXPECT_EQ(Shown(), Rendered(1, 2));
  Action("StepAction")->trigger();
  EXPECT_FALSE(Action("NextLineAction")->isEnabled());
}

TEST_F(LinesOnPictureTest, PlayingMovesDownALineAtATimeUntilTheEnd) {
  SetScript(QString::fromUtf8(kHouse));
  Action("StepAction")->trigger();
  PutCursorOnLine(kHouseLines - 2);
  auto* timer = form_->findChild<QTimer*>(QStringLiteral("PlayTimer1"));
  ASSERT_NE(timer, nullptr);
  EXPECT_GE(timer->interval(), 250);
  EXPECT_LE(timer->interval(), 400) << "about three lines a second";
  Action("PlayAction")->trigger();
  EXPECT_TRUE(timer->isActive());
  // The empty line after the last break is the document's end.
  for (int waited = 0; timer->isActive() && waited < 5000; waited += 50) QTest::qWait(50);
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(CursorLine(), kHouseLines + 1);
  Settle();
  EXPECT_EQ(Shown(), Rendered(1, kHouseLines));
}

// Any key stops the playing, and does nothing else.
TEST_F(LinesOnPictureTest, AnyKeyStopsThePlaying) {
  SetScript(QString::fromUtf8(kHouse));
  Action("StepAction")->trigger();
  PutCursorOnLine(1);
  auto* timer = form_->findChild<QTimer*>(QStringLiteral("PlayTimer1"));
  for (const Qt::Key key : {Qt::Key_A, Qt::Key_F10, Qt::Key_Up}) {
    SCOPED_TRACE(key);
    Key(Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_TRUE(timer->isActive());
    QTest::qWait(timer->interval() + 100);
    const int line = CursorLine();
    EXPECT_GT(line, 1);
    Key(key);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(CursorLine(), line) << "the key only stopped it";
    EXPECT_EQ(Memo()->toPlainText(), QString::fromUtf8(kHouse));
    QTest::qWait(timer->interval() + 100);
    EXPECT_EQ(CursorLine(), line);
    PutCursorOnLine(1);
  }
  // Shift+F8 again, or the command from the menu, stops it too.
  Key(Qt::Key_F8, Qt::ShiftModifier);
  Key(Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_FALSE(timer->isActive());
  Action("PlayAction")->trigger();
  Action("PlayAction")->trigger();
  EXPECT_FALSE(timer->isActive());
  // Leaving step mode stops it.
  Action("PlayAction")->trigger();
  Action("StepAction")->trigger();
  EXPECT_FALSE(timer->isActive());
}

}  // namespace
