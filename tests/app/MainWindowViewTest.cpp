// The surface as a view: zoom and its commands, redraw, the error box after a faulty line and
// the single repaint after every box, the picture's pixels and the mark on the faulty line.
#include <gtest/gtest.h>

#include <QAction>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextBlock>

#include "MainWindowFixture.h"
#include "script/EditorPalette.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"

namespace {

class ViewTest : public MainWindowTest {
 protected:
  bool ZoomInEnabled() const { return Action("ZoomInAction")->isEnabled(); }
  bool ZoomOutEnabled() const { return Action("ZoomOutAction")->isEnabled(); }
};

// The actions start enabled even at the lowest zoom. Coming back to 1 with the slider does disable
// zooming out, as SliderMovedByKeysGivesTheSameStateAsTheCommands expects.
TEST_F(ViewTest, ZoomOutAtStartChangesNothingAndStaysEnabled) {
  const int before = State().Passes();
  form_->ZoomOutActionExecute(nullptr);
  EXPECT_EQ(Slider()->value(), 1);
  EXPECT_EQ(State().Passes(), before);
  EXPECT_TRUE(ZoomOutEnabled());
  EXPECT_TRUE(ZoomInEnabled());
}

TEST_F(ViewTest, ZoomInStepsUpToTenAndFollowsTheEnabledStates) {
  struct Step {
    int zoom;
    bool in_enabled;
    bool out_enabled;
  };
  // Nine steps lead from the initial 1 to 10, and zooming in is disabled only on reaching 10.
  const Step steps[] = {{2, true, true}, {3, true, true}, {4, true, true},
                        {5, true, true}, {6, true, true}, {7, true, true},
                        {8, true, true}, {9, true, true}, {10, false, true}};
  for (const Step& step : steps) {
    const int before = State().Passes();
    form_->ZoomInActionExecute(nullptr);
    EXPECT_EQ(Slider()->value(), step.zoom);
    EXPECT_EQ(State().Scale(), step.zoom);
    EXPECT_EQ(ZoomInEnabled(), step.in_enabled) << step.zoom;
    EXPECT_EQ(ZoomOutEnabled(), step.out_enabled) << step.zoom;
    EXPECT_EQ(State().Passes(), before + 1) << "one repaint per zoom step";
  }
  const int before = State().Passes();
  // Calling the handler directly bypasses the disabled action, so the handler itself has to stop
  // at 10 and must not repaint.
  form_->ZoomInActionExecute(nullptr);
  EXPECT_EQ(Slider()->value(), 10);
  EXPECT_EQ(State().Passes(), before) << "nothing happens at the top";
}

TEST_F(ViewTest, SliderMovedByKeysGivesTheSameStateAsTheCommands) {
  Slider()->setFocus();
  // One page is two zoom steps, 1 to 3; the two Left keys then go through 2 back to 1.
  QTest::keyClick(Slider(), Qt::Key_PageUp);
  EXPECT_EQ(Slider()->value(), 3);
  EXPECT_EQ(State().Scale(), 3.0);
  QTest::keyClick(Slider(), Qt::Key_Left);
  QTest::keyClick(Slider(), Qt::Key_Left);
  EXPECT_EQ(Slider()->value(), 1);
  EXPECT_EQ(State().Scale(), 1.0);
  EXPECT_FALSE(ZoomOutEnabled());
  EXPECT_TRUE(ZoomInEnabled());
  QTest::keyClick(Slider(), Qt::Key_End);
  EXPECT_EQ(Slider()->value(), 10);
  EXPECT_FALSE(ZoomInEnabled());
}

TEST_F(ViewTest, FaultyLineIsReportedAfterThePaintThenRepaintedOnce) {
  SetScript(QStringLiteral("Установить 10, 10\n\nЛиния 1, 2\nЛиния 5, 5, 50, 50\n"));
  const int before = State().Passes();
  form_->RedrawActionExecute(nullptr);
  EXPECT_EQ(State().Passes(), before + 1);
  EXPECT_TRUE(dialogs_->calls.empty()) << "no box may run inside the paint";
  EXPECT_EQ(State().ErrorLineNum(), 2);
  // The box is shown only once events are processed, after the paint that met the fault has
  // returned.
  Settle();
  const auto boxes = dialogs_->ErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Ошибка в команде Линия (строка 3)"));
  // Measured from the count at the moment the box was up, so paints before the box cannot hide a
  // missing or doubled repaint after it.
  EXPECT_EQ(State().Passes(), boxes[0].passes_when_shown + 1) << "exactly one repaint after it";
  EXPECT_EQ(State().ErrorLineNum(), 2);
}

TEST_F(ViewTest, RepaintsWhileAFaultIsRememberedAreSilent) {
  SetScript(QStringLiteral("круг 1, 2, 3\n"));
  form_->RedrawActionExecute(nullptr);
  Settle();
  // An unknown command is quoted in capitals with its arguments: "круг 1, 2, 3" becomes "КРУГ 1,
  // 2, 3".
  ASSERT_EQ(dialogs_->ErrorTexts(),
            std::vector<QString>{QStringLiteral("Неизвестная команда КРУГ 1, 2, 3 (строка 1)")});
  Surface()->repaint();
  form_->ZoomInActionExecute(nullptr);
  form_->resize(900, 600);
  Settle();
  EXPECT_EQ(dialogs_->ErrorBoxes().size(), 1u);
  EXPECT_EQ(State().ErrorLineNum(), 0);
}

TEST_F(ViewTest, RedrawAfterAFaultReportsItAgainAndRepaintsAfterTheBox) {
  SetScript(QStringLiteral("Эллипсы 1, 2, 3, 4\n"));
  form_->RedrawActionExecute(nullptr);
  Settle();
  // Unlike an ordinary repaint, this command forgets the remembered line first, so its pass meets
  // the fault anew.
  form_->RedrawActionExecute(nullptr);
  Settle();
  const auto boxes = dialogs_->ErrorBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The message names the command Эллипс, not the word Эллипсы as typed in the script.
  EXPECT_EQ(boxes[1].text, QStringLiteral("Ошибка в команде Эллипс (строка 1)"));
  EXPECT_EQ(State().Passes(), boxes[1].passes_when_shown + 1);
}

TEST_F(ViewTest, EditingClearsTheRememberedFaultWithoutRepainting) {
  SetScript(QStringLiteral("Линия\n"));
  form_->RedrawActionExecute(nullptr);
  Settle();
  ASSERT_EQ(State().ErrorLineNum(), 0);
  const int before = State().Passes();
  // A real key press, so the change takes the editor's own path. It resets the line to -1, which
  // means no fault is remembered, while the picture waits for the next repaint.
  QTest::keyClick(Memo(), Qt::Key_A);
  EXPECT_EQ(State().ErrorLineNum(), -1);
  EXPECT_EQ(State().Passes(), before);
}

TEST_F(ViewTest, OpeningAFaultyFileShowsItsBoxTwiceThenRemembersTheLine) {
  // Three steps bring the zoom to 4, so the slider's value of 1 at the end shows that opening a
  // file resets it.
  form_->ZoomInActionExecute(nullptr);
  form_->ZoomInActionExecute(nullptr);
  form_->ZoomInActionExecute(nullptr);
  OpenFile("faulty.txt", "Установить 1, 1\r\n// ok\r\nКруг 1\r\nЛиния 1, 1, 2, 2\r\n");
  EXPECT_EQ(State().ErrorLineNum(), -1) << "Open forgets the fault its own repaint met";
  // The first box belongs to the repaint made by opening. As that fault was forgotten, the repaint
  // after the box meets line index 2 again and causes the second box; now the line is remembered,
  // and the repaint after that box is silent.
  Settle();
  const QString text = QStringLiteral("Неизвестная команда КРУГ 1 (строка 3)");
  const auto boxes = dialogs_->ErrorBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, text);
  EXPECT_EQ(boxes[1].text, text);
  EXPECT_EQ(State().Passes(), boxes[1].passes_when_shown + 1);
  EXPECT_EQ(State().ErrorLineNum(), 2);
  EXPECT_EQ(Slider()->value(), 1);
  Surface()->repaint();
  Settle();
  EXPECT_EQ(dialogs_->ErrorBoxes().size(), 2u) << "later repaints are silent";
}

TEST_F(ViewTest, ReadErrorBoxIsFollowedByOneRepaint) {
  dialogs_->open_names.push_back(TempPath("missing.txt"));
  const int before = State().Passes();
  form_->FileOpenActionExecute(nullptr);
  // Unlike the box for a faulty line, this one is shown inside the command, before events are
  // processed; only the repaint is deferred.
  ASSERT_EQ(dialogs_->ErrorBoxes().size(), 1u);
  EXPECT_EQ(State().Passes(), before) << "the repaint waits until the command has returned";
  Settle();
  EXPECT_EQ(State().Passes(), before + 1);
}

// The picture a fresh pass draws on a surface of the same size and face colour.
QImage RenderInProcess(const std::vector<std::string_view>& lines, double scale, QSize size,
                       QColor face) {
  konturin::raster::Surface surface(size.width(), size.height());
  // TGraphicsColor keeps red in the lowest byte and blue in the third: a face of red 0x11, green
  // 0x22, blue 0x33 becomes 0x332211.
  surface.Erase(static_cast<konturin::raster::TGraphicsColor>(face.red() | face.green() << 8 |
                                                              face.blue() << 16));
  konturin::raster::RasterCanvas canvas(surface);
  konturin::script::DrawingPass pass;
  pass.Scale = scale;
  konturin::script::ViewLineSource source(lines);
  pass.DrawOnCanvas(canvas, source);
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      // The surface's pixels already have the channel order of QRgb; only the opaque alpha byte
      // that Format_RGB32 expects is added.
      image.setPixel(x, y, 0xFF000000u | surface.Row(y)[x]);
    }
  }
  return image;
}

TEST_F(ViewTest, SurfaceShowsExactlyWhatThePassDraws) {
  // The script sets the point first, so it does not matter where earlier passes in the window left
  // it, while the reference pass starts fresh.
  const std::vector<std::string_view> lines = {
      "Установить 20, 20",          "Цвет_рисования красный",          "Линия к 200, 120",
      "Цвет_закраски синий",        "Прямоугольник 30, 150, 120, 200", "Окружность 180, 60, 40",
      "Закрасить 180, 60, красный", "Эллипс 10, 10, 260, 210"};
  QString text;
  for (const std::string_view line : lines) {
    text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())) + '\n';
  }
  SetScript(text);
  // One step from 1 gives zoom 2, the scale handed to RenderInProcess below.
  form_->ZoomInActionExecute(nullptr);
  Settle();
  ASSERT_TRUE(dialogs_->calls.empty());
  const QImage shown = Surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The background is read from the panel's palette, so the reference matches under whatever
  // colours the platform uses.
  const QColor face =
      form_->findChild<QWidget*>(QStringLiteral("Panel1"))->palette().color(QPalette::Window);
  const QImage expected = RenderInProcess(lines, 2.0, QSize(543, 441), face);
  // Equal sizes are required before the loop, which reads both images at the same coordinates.
  ASSERT_EQ(shown.size(), expected.size());
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  // Guards against two equally blank pictures. The red line starts at (20, 20), which is pixel
  // (40, 40) at scale 2.
  EXPECT_NE(expected.pixel(40, 40), face.rgb()) << "the script must draw something";
}

TEST_F(ViewTest, FaultyLineIsMarkedWithoutDisturbingTheEditor) {
  QString text;
  // Sixty good lines take the indexes 0 to 59 and put the faulty one at 60, far below the cursor
  // in the first line. An editor that jumped to the fault would move the cursor or the scroll bar.
  for (int i = 0; i < 60; ++i) text += QStringLiteral("Установить %1, %1\n").arg(i);
  text += QStringLiteral("Установить\n");
  SetScript(text);
  Memo()->setFocus();
  QTextCursor cursor = Memo()->textCursor();
  cursor.setPosition(5);
  Memo()->setTextCursor(cursor);
  Memo()->verticalScrollBar()->setValue(0);
  // Whether the memo really gets the focus depends on window activation, so the state is recorded
  // and only a change counts as a failure.
  const bool focused = Memo()->hasFocus();
  // Cleared after the script is set, so a modified document at the end could only come from the
  // marking.
  Memo()->document()->setModified(false);
  Settle();

  form_->RedrawActionExecute(nullptr);
  Settle();

  const QList<QTextEdit::ExtraSelection> marks = Memo()->extraSelections();
  ASSERT_EQ(marks.size(), 1);
  EXPECT_EQ(marks[0].cursor.blockNumber(), 60);
  EXPECT_TRUE(marks[0].format.property(QTextFormat::FullWidthSelection).toBool());
  EXPECT_EQ(Memo()->textCursor().position(), 5);
  EXPECT_EQ(Memo()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(Memo()->hasFocus(), focused);
  EXPECT_FALSE(Memo()->document()->isModified());
  EXPECT_EQ(Memo()->toPlainText(), text);

  // The text ends in a line break, so this edit falls on the empty line after the faulty one: a
  // change elsewhere in the text also removes the mark.
  Memo()->moveCursor(QTextCursor::End);
  Memo()->insertPlainText(QStringLiteral("//"));
  EXPECT_TRUE(Memo()->extraSelections().isEmpty()) << "the mark goes with the remembered line";
}

// The mark's tint carries the dark palette's light text as the light one carries dark text.
TEST_F(ViewTest, FaultyLineTintFollowsTheEditorsPalette) {
  struct Case {
    const char* name;
    QColor base;
    std::uint32_t tint;
  };
  const Case cases[] = {
      {"light", QColor(0xFF, 0xFF, 0xFF), konturin::script::kFaultLineTint},
      {"dark", QColor(0x1E, 0x1E, 0x1E), konturin::script::kFaultLineTintOnDark},
  };
  for (const Case& c : cases) {
    QPalette palette = Memo()->palette();
    // Base is the editor's background colour, the only one that differs between the two cases.
    palette.setColor(QPalette::Base, c.base);
    Memo()->setPalette(palette);
    SetScript(QStringLiteral("Установить 1, 1\nУстановить\n"));
    Settle();
    form_->RedrawActionExecute(nullptr);
    Settle();
    const QList<QTextEdit::ExtraSelection> marks = Memo()->extraSelections();
    ASSERT_EQ(marks.size(), 1) << c.name;
    // The tint is a plain RGB number, and fromRgb ignores its alpha byte and gives an opaque
    // colour to compare with.
    EXPECT_EQ(marks[0].format.background().color(), QColor::fromRgb(c.tint)) << c.name;
  }
}

}  // namespace
