// The line-number gutter of the script editor: its width, the numbers it draws beside the
// visible lines, the faulty line's mark, and that a paint never walks the whole document.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <memory>

#include "MainWindowFixture.h"
#include "app/editor/LineNumberGutter.h"
#include "app/editor/ScriptEditor.h"

namespace {

using konturin::app::GutterLabel;
using konturin::app::LineNumberGutter;
using konturin::app::ScriptEditor;

// Paints the line-number gutter into an image and checks both the labels it reports and the pixels
// it drew. The labels come from the last paint, so a test paints or grabs the gutter before it
// reads them. Expected numbers and positions are taken from the editor's own layout through cursor
// lookups, which ties the gutter to the text beside it. The same comparison serves a short text
// and one of a million and a half lines, where the count of visited blocks is limited as well. The
// last test reaches the fault mark through the main window by drawing a faulty script.
QString Lines(int count) {
  QString text;
  text.reserve(count * 8);
  for (int i = 1; i <= count; ++i) {
    // The break goes between lines and not after the last, because a trailing one would add an
    // empty block: Lines(9) has to give nine blocks, not ten.
    if (i > 1) text += QLatin1Char('\n');
    text += QStringLiteral("Линия ") + QString::number(i);
  }
  return text;
}

// Adds one block at the end as an ordinary edit, so the width is also tested when the text changes
// without being replaced whole.
void AppendLineBreak(ScriptEditor& editor) {
  QTextCursor cursor(editor.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("\n"));
}

bool IsStrongRed(QRgb pixel) {
  const int red = qRed(pixel);
  // Red has to be strong and also well ahead of the other channels: (200, 40, 40) passes with a
  // lead of 160, while white and greys have a lead of 0.
  return red >= 160 && red - std::max(qGreen(pixel), qBlue(pixel)) >= 100;
}

// Pixels of `image` in the rows of `rect` that pass `test`.
template <typename Test>
int CountPixels(const QImage& image, const QRect& rect, Test test) {
  int count = 0;
  // Clipping keeps the row numbers inside the image. Only the rows of the rectangle count; the
  // columns run over the full image width.
  const QRect rows = rect.intersected(image.rect());
  for (int y = rows.top(); y <= rows.bottom(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

class GutterTest : public testing::Test {
 protected:
  void SetUp() override {
    editor_ = std::make_unique<ScriptEditor>();
    // Without wrapping each block takes one row, so scroll positions and the rows that fit in the
    // viewport can be counted in lines.
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->resize(320, 240);
    editor_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor_.get()));
  }

  LineNumberGutter& Gutter() const { return *editor_->Gutter(); }

  // Paints the whole gutter and returns what it shows.
  QImage PaintGutter() const {
    // Pending layout and scroll events are handled first, so the grab shows the state the test has
    // just set.
    QCoreApplication::processEvents();
    return Gutter().grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // Returns null when the last paint drew no such number, so callers check before they use the
  // result.
  const GutterLabel* LabelOf(int number) const {
    for (const GutterLabel& label : Gutter().LastLabels()) {
      if (label.number == number) return &label;
    }
    return nullptr;
  }

  // The result counts from 0, while labels count from 1. Below the last line the nearest position
  // is used, which gives the last block.
  int BlockAtViewportY(int y) const {
    return editor_->cursorForPosition(QPoint(0, y)).blockNumber();
  }

  // The division drops a partly shown row: 235 pixels at 16 per line give 14, although a 15th row
  // is begun.
  int LinesPerViewport() const {
    return editor_->viewport()->height() / QFontMetrics(editor_->font()).lineSpacing();
  }

  // The labels number exactly the lines the viewport shows, each beside its line's text.
  void ExpectLabelsMatchTheViewport() const {
    const std::vector<GutterLabel>& labels = Gutter().LastLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().number, BlockAtViewportY(0) + 1);
    EXPECT_EQ(labels.back().number, BlockAtViewportY(editor_->viewport()->height() - 1) + 1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const int number = labels[i].number;
      // Together with the checks of the first and last label, this rules out gaps, repeats and a
      // wrong order.
      EXPECT_EQ(number, labels.front().number + static_cast<int>(i));
      const QTextBlock block = editor_->document()->findBlockByNumber(number - 1);
      const int text_middle = editor_->cursorRect(QTextCursor(block)).center().y();
      EXPECT_GE(text_middle, labels[i].rect.top()) << "line " << number;
      EXPECT_LE(text_middle, labels[i].rect.bottom()) << "line " << number;
    }
  }

  std::unique_ptr<ScriptEditor> editor_;
};

// The second field tells whether one more line needs another digit. Two digits are reserved from
// the start, so 9 to 10 keeps the width and 99 to 100 widens it.
struct WidthCase {
  int lines_before;
  bool grows;
};

TEST_F(GutterTest, WidthFollowsTheDigitsOfTheLineCountWithTwoAtLeast) {
  for (const WidthCase& c : {WidthCase{1, false}, WidthCase{9, false}, WidthCase{99, true},
                             WidthCase{999, true}, WidthCase{99999, true}}) {
    SCOPED_TRACE(c.lines_before);
    editor_->setPlainText(Lines(c.lines_before));
    const int before = Gutter().width();
    AppendLineBreak(*editor_);
    ASSERT_EQ(editor_->blockCount(), c.lines_before + 1);
    const int after = Gutter().width();
    if (c.grows) {
      EXPECT_GT(after, before);
    } else {
      EXPECT_EQ(after, before);
    }
    QFont bold = editor_->font();
    bold.setBold(true);
    // For 2 lines this gives two digits, for 1000 lines four. The gutter must be wider than that
    // many bold eights, so a bold number fits too.
    const qsizetype digits = std::max<qsizetype>(2, QString::number(c.lines_before + 1).size());
    EXPECT_GT(after, QFontMetrics(bold).horizontalAdvance(QString(digits, QLatin1Char('8'))));
    // The text starts right of the gutter, not under it.
    EXPECT_EQ(editor_->viewport()->geometry().left(), Gutter().geometry().right() + 1);
    EXPECT_EQ(Gutter().height(), editor_->viewport()->height());
  }
}

TEST_F(GutterTest, WidthShrinksAgainWhenLinesAreDeleted) {
  editor_->setPlainText(Lines(150));
  const int wide = Gutter().width();
  editor_->setPlainText(Lines(5));
  EXPECT_LT(Gutter().width(), wide);
}

TEST_F(GutterTest, NumbersTheVisibleLinesBesideTheirText) {
  editor_->setPlainText(Lines(300));
  QScrollBar* scroll = editor_->verticalScrollBar();
  for (const int position : {0, 120, scroll->maximum()}) {
    SCOPED_TRACE(position);
    scroll->setValue(position);
    PaintGutter();
    ExpectLabelsMatchTheViewport();
    EXPECT_EQ(Gutter().LastLabels().front().number, position + 1);
  }
  EXPECT_EQ(Gutter().LastLabels().back().number, 300);
}

QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  return dark;
}

TEST_F(GutterTest, FaultyLineNumberIsRedUntilClearedAndNumbersAreReadable) {
  struct PaletteCase {
    const char* name;
    QPalette palette;
  };
  for (const PaletteCase& c :
       {PaletteCase{"default", QPalette()}, PaletteCase{"dark", DarkPalette()}}) {
    SCOPED_TRACE(c.name);
    editor_->setPalette(c.palette);
    editor_->setPlainText(Lines(12));
    // Fault lines count from 0, so 4 marks the label numbered 5.
    editor_->SetFaultLine(4);
    QImage image = PaintGutter();
    // The background is sampled from the bottom left corner of the painted image, so the contrast
    // check holds for either palette without knowing which colour the gutter fills with.
    const QRgb background = image.pixel(0, image.height() - 1);
    const auto readable = [background](QRgb pixel) {
      // On a background of grey 45 a pixel needs at least 135 to count, so faint edges of the
      // digits are left out.
      return std::abs(qGray(pixel) - qGray(background)) >= 90;
    };
    for (const GutterLabel& label : Gutter().LastLabels()) {
      SCOPED_TRACE(label.number);
      EXPECT_EQ(label.fault, label.number == 5);
      const int red = CountPixels(image, label.rect, IsStrongRed);
      if (label.number == 5) {
        EXPECT_GT(red, 5);
      } else {
        EXPECT_EQ(red, 0);
        EXPECT_GT(CountPixels(image, label.rect, readable), 5);
      }
    }

    editor_->SetFaultLine(-1);
    // The earlier image still holds the red number, so the gutter is painted again after the fault
    // is cleared.
    image = PaintGutter();
    ASSERT_NE(LabelOf(5), nullptr);
    EXPECT_FALSE(LabelOf(5)->fault);
    EXPECT_EQ(CountPixels(image, image.rect(), IsStrongRed), 0);
    EXPECT_GT(CountPixels(image, LabelOf(5)->rect, readable), 5) << "the number stays shown";
  }
}

// Loading a million and a half lines takes a few seconds: kept apart with the other large tests.
class LargeGutterTest : public GutterTest {};

TEST_F(LargeGutterTest, PaintOfAHugeDocumentVisitsOnlyTheVisibleBlocks) {
  constexpr int kLines = 1'500'000;
  // The last line is added without a break, which makes the block count exactly kLines.
  editor_->setPlainText(QStringLiteral("Линия к 1, 2\n").repeated(kLines - 1) +
                        QStringLiteral("Линия к 1, 2"));
  ASSERT_EQ(editor_->blockCount(), kLines);
  QScrollBar* scroll = editor_->verticalScrollBar();
  // The middle and the end matter most: a walk from the first block would pass at position 0 but
  // visit some 750,000 blocks at the middle.
  for (const int position : {0, kLines / 2, scroll->maximum()}) {
    SCOPED_TRACE(position);
    scroll->setValue(position);
    PaintGutter();
    EXPECT_GT(Gutter().LastBlocksVisited(), 0);
    // The two extra blocks allow for rows cut off at the edges of the viewport, which the division
    // leaves out.
    EXPECT_LE(Gutter().LastBlocksVisited(), LinesPerViewport() + 2);
    ExpectLabelsMatchTheViewport();
  }
  EXPECT_EQ(Gutter().LastLabels().back().number, kLines);
}

// The window marks in the gutter the line whose fault it reported, and forgets it with the fault.
class WindowGutterTest : public MainWindowTest {};

TEST_F(WindowGutterTest, MarksTheLineTheErrorBoxNames) {
  auto* editor = qobject_cast<ScriptEditor*>(Memo());
  ASSERT_NE(editor, nullptr) << "the window's editor is the script editor";
  SetScript(QStringLiteral("Установить 1, 1\n// ok\nКруг 1\nЛиния 1, 1, 2, 2\n"));
  form_->RedrawActionExecute(nullptr);
  Settle();
  ASSERT_EQ(dialogs_->ErrorTexts(),
            std::vector<QString>{QStringLiteral("Неизвестная команда КРУГ 1 (строка 3)")});
  EXPECT_EQ(editor->FaultLine(), 2);
  editor->Gutter()->grab();
  for (const GutterLabel& label : editor->Gutter()->LastLabels()) {
    EXPECT_EQ(label.fault, label.number == 3) << label.number;
  }

  QTest::keyClick(Memo(), Qt::Key_A);
  EXPECT_EQ(editor->FaultLine(), -1) << "an edit forgets the fault";
}

}  // namespace
