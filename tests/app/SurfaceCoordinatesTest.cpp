// The pointer over the drawing surface: the script coordinates of the pixel under it, a
// double-click that writes them into the script, and Ctrl + wheel zooming.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

#include "MainWindowFixture.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;

class SurfaceTest : public MainWindowTest {
 protected:
  QLabel* Label() const { return form_->findChild<QLabel*>(QStringLiteral("CoordinatesLabel")); }

  // Moves the pointer as the mouse would, through the window, so that Qt itself finds the
  // widget under it and tells the one it leaves.
  void PointAt(QWidget* widget, QPoint position) {
    QTest::mouseMove(form_->windowHandle(), widget->mapTo(form_, position));
    Settle();
  }

  // Two clicks through the window, which Qt makes a double-click of.
  void DoubleClickAt(QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseDClick(form_->windowHandle(), button, Qt::NoModifier,
                       Surface()->mapTo(form_, pixel));
    Settle();
  }

  // The surface as it shows after a fresh paint.
  QRgb ShownPixel(QPoint pixel) const { return Surface()->grab().toImage().pixel(pixel); }
};

struct PointCase {
  int zoom;
  QPoint pixel;
  const char* label;
};

// At zoom 3 the nearest value is the pixel divided by 3 and rounded; cut down instead, as a
// plain division would, the pen at (3v, 3w) would miss pixels 3v + 2.
const PointCase kPoints[] = {
    {1, {120, 85}, "X 120  Y 85"},  {1, {0, 0}, "X 0  Y 0"},      {3, {121, 86}, "X 40  Y 29"},
    {3, {302, 146}, "X 101  Y 49"}, {3, {151, 62}, "X 50  Y 21"}, {2, {5, 3}, "X 3  Y 2"},
};

TEST_F(SurfaceTest, LabelShowsTheScriptCoordinatesUnderThePointerAndEmptiesWhenItLeaves) {
  ASSERT_NE(Label(), nullptr);
  EXPECT_TRUE(Label()->text().isEmpty());
  for (const PointCase& c : kPoints) {
    SCOPED_TRACE(c.label);
    Slider()->setValue(c.zoom);
    PointAt(Surface(), c.pixel);
    EXPECT_EQ(Label()->text(), QString::fromUtf8(c.label));
  }
  PointAt(Memo(), QPoint(20, 20));
  EXPECT_TRUE(Label()->text().isEmpty()) << Label()->text().toStdString();
}

TEST_F(SurfaceTest, ZoomingUnderAStillPointerUpdatesTheLabel) {
  PointAt(Surface(), QPoint(121, 86));
  EXPECT_EQ(Label()->text(), QStringLiteral("X 121  Y 86"));
  Slider()->setValue(3);
  EXPECT_EQ(Label()->text(), QStringLiteral("X 40  Y 29"));
}

TEST_F(SurfaceTest, LabelStandsInTheToolBarRightOfTheZoomSlider) {
  ASSERT_EQ(Label()->parentWidget()->objectName(), QStringLiteral("ToolBar1"));
  EXPECT_EQ(Slider()->x(), 87);
  EXPECT_GE(Label()->x(), Slider()->geometry().right() + 1);
  EXPECT_LE(Label()->geometry().bottom(), 27) << "inside the 28-pixel bar";
  // Wide enough for the largest numbers the surface can show, so that nothing jumps.
  EXPECT_GE(Label()->width(),
            Label()->fontMetrics().horizontalAdvance(QStringLiteral("X 99999  Y 99999")));
}

// A double-click at the end of "Линия 0, 0, " completes the command with the coordinates of
// the clicked pixel; drawn, it must pass through that very pixel.
TEST_F(SurfaceTest, DoubleClickWritesCoordinatesThatDrawThroughTheClickedPixel) {
  for (const PointCase& c : kPoints) {
    SCOPED_TRACE(c.label);
    Slider()->setValue(c.zoom);
    SetScript(QStringLiteral("Линия 0, 0, "));
    Memo()->moveCursor(QTextCursor::End);
    PointAt(Surface(), c.pixel);
    // The coordinates, without the line that wrote the pixel (the line of the case before).
    const QString label = Label()->text().section(QStringLiteral("  строка"), 0, 0);
    DoubleClickAt(c.pixel);
    QString expected = label;
    expected.replace(QStringLiteral("X "), QString()).replace(QStringLiteral("  Y "), ", ");
    EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("Линия 0, 0, ") + expected);
    EXPECT_EQ(ShownPixel(c.pixel), kBlack);
  }
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty()) << "every completed line must be a command";
}

TEST_F(SurfaceTest, DoubleClickIsOneUndoableEditThatModifiesTheDocumentAndReturnsTheFocus) {
  OpenFile(QStringLiteral("a.txt"), "// точка\r\nЛиния 1, 1, 2, 2\r\n");
  ASSERT_FALSE(State().MemoChanged());
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  Slider()->setFocus();
  QTextCursor cursor(Memo()->document());
  cursor.movePosition(QTextCursor::EndOfLine);
  cursor.insertText(QStringLiteral(" "));  // the user's own edit, before the double-click
  Memo()->setTextCursor(cursor);
  const QString typed = Memo()->toPlainText();

  Slider()->setValue(3);
  DoubleClickAt(QPoint(121, 86));
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// точка 40, 29\nЛиния 1, 1, 2, 2\n"));
  EXPECT_TRUE(State().MemoChanged());
  EXPECT_TRUE(Memo()->hasFocus());
  EXPECT_EQ(Memo()->textCursor().position(), QStringLiteral("// точка 40, 29").size())
      << "the cursor stands after the inserted numbers";

  QTest::keyClick(Memo(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Memo()->toPlainText(), typed) << "one undo takes the whole insertion back";
}

TEST_F(SurfaceTest, RightDoubleClickInsertsNothing) {
  SetScript(QStringLiteral("// x"));
  DoubleClickAt(QPoint(10, 10), Qt::RightButton);
  EXPECT_EQ(Memo()->toPlainText(), QStringLiteral("// x"));
}

void Wheel(QWidget* widget, int angle, Qt::KeyboardModifiers modifiers) {
  const QPointF at(50, 50);
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                    modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

struct WheelCase {
  const char* name;
  int start;
  std::vector<int> angles;  // one wheel event each
  Qt::KeyboardModifiers modifiers;
  int zoom;
};

const WheelCase kWheels[] = {
    {"CtrlUpStepsIn", 1, {120}, Qt::ControlModifier, 2},
    {"CtrlDownStepsOut", 3, {-120}, Qt::ControlModifier, 2},
    {"CtrlUpStopsAtTen", 10, {120}, Qt::ControlModifier, 10},
    {"CtrlDownStopsAtOne", 1, {-120}, Qt::ControlModifier, 1},
    {"TwoNotchesAtOnceAreTwoSteps", 4, {240}, Qt::ControlModifier, 6},
    {"HalfNotchesAddUp", 4, {60, 60}, Qt::ControlModifier, 5},
    {"WithoutCtrlNothing", 4, {120, -120, 120}, Qt::NoModifier, 4},
    {"ShiftIsNotCtrl", 4, {120}, Qt::ShiftModifier, 4},
};

TEST_F(SurfaceTest, CtrlWheelOverTheSurfaceMovesTheZoomOneStepANotch) {
  for (const WheelCase& c : kWheels) {
    SCOPED_TRACE(c.name);
    Slider()->setValue(c.start);
    for (const int angle : c.angles) Wheel(Surface(), angle, c.modifiers);
    EXPECT_EQ(Slider()->value(), c.zoom);
    // As the zoom commands leave it: the pass draws at the slider's zoom.
    EXPECT_EQ(State().Scale(), c.zoom);
    EXPECT_EQ(Action("ZoomInAction")->isEnabled(), c.zoom < 10);
  }
}

}  // namespace
