// The editor's colouring: what each line shows, that it agrees with the interpreter, that it
// follows edits, and that it colours only the lines that are shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "MainWindowFixture.h"
#include "ShownEditor.h"
#include "app/editor/EditorLines.h"
#include "app/editor/LineColouring.h"
#include "app/editor/ScriptColours.h"
#include "app/editor/ScriptHighlighter.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"
#include "support/EditorRuleCases.h"
#include "support/ScriptLines.h"

namespace konturin::app {
namespace {

using script::PieceKind;

// DescribeFormats searches these by colour and takes the first match, so two kinds of one colour
// would be read back as the earlier one.
constexpr PieceKind kKinds[] = {PieceKind::Keyword, PieceKind::ColorWord, PieceKind::Number,
                                PieceKind::Comma, PieceKind::Comment};

std::string Letter(PieceKind kind) { return {konturin::testing::KindLetter(kind)}; }

// What the pass reads of the editor's text: an unpaired surrogate becomes U+FFFD.
std::string Utf8(QStringView text) {
  // AppendUtf8 adds to the string it is given, hence the empty one to start from.
  std::string utf8;
  AppendUtf8(text, utf8);
  return utf8;
}

// A view into the caller's characters, not a copy: the line must outlive it.
std::u16string_view Utf16(QStringView line) {
  return {line.utf16(), static_cast<std::size_t>(line.size())};
}

// A colouring as the table of cases writes it: "K«Эллипс» ~«ы 1, 2, 3, 4»".
std::string Describe(const QString& line, const LineColouring& colouring) {
  return konturin::testing::DescribeColouring(Utf16(line), colouring);
}

// What a line should show, worked out from its text alone. It ties the editor to ColourLine;
// whether ColourLine itself is right is for the table of cases and the comparison with the pass to
// tell.
std::string Expected(const QString& line) { return Describe(line, ColourLine(line)); }

QString FromUtf16(std::u16string_view line) {
  return QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size()));
}

// Reads a block's formats back into a colouring, or says what is wrong with them: formats
// that could move text, colours of no kind, ranges that overlap, an underline with holes.
std::string DescribeFormats(const QTextBlock& block, const ScriptColours& colours) {
  const QString line = block.text();
  QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
  // The checks below compare each range with the one before it, so they need the ranges in order
  // of their start.
  std::sort(ranges.begin(), ranges.end(),
            [](const auto& a, const auto& b) { return a.start < b.start; });
  LineColouring colouring;
  int end_of_last = 0;
  // -1 means no underlined range has been met yet, since 0 is a real position.
  int underline_end = -1;
  for (const QTextLayout::FormatRange& range : ranges) {
    const QTextCharFormat& format = range.format;
    // Only brush and underline properties may appear. A font property such as weight or size could
    // change the width of the text.
    for (const int property : format.properties().keys()) {
      if (property != QTextFormat::ForegroundBrush && property != QTextFormat::TextUnderlineStyle &&
          property != QTextFormat::TextUnderlineColor && property != QTextFormat::FontUnderline) {
        return "<a format that is not a colour: property " + std::to_string(property) + ">";
      }
    }
    // setUnderlineStyle also writes FontUnderline, as false for a wave, so the property is let
    // through above and only a true value is refused here.
    if (format.fontUnderline()) return "<a plain underline>";
    // Ranges may touch but not overlap: after one at 0 of length 6 the next may start at 6, not at
    // 5.
    if (range.start < end_of_last) return "<overlapping ranges>";
    end_of_last = range.start + range.length;

    // The first wavy range fixes where the underline starts, and each later one must begin exactly
    // where the last ended. Ranges 6 to 8 and 8 to 15 make one underline from 6, while 6 to 8 and
    // 9 to 15 leave a hole at 8.
    if (format.underlineStyle() == QTextCharFormat::WaveUnderline) {
      if (format.underlineColor() != colours.fault) return "<an underline of another colour>";
      if (underline_end == -1) {
        colouring.underline_start = range.start;
      } else if (range.start != underline_end) {
        return "<an underline with a hole>";
      }
      underline_end = range.start + range.length;
    } else if (format.underlineStyle() != QTextCharFormat::NoUnderline) {
      return "<an underline of another style>";
    }
    // A range with no text colour is plain text inside the underline, so it adds no span.
    if (!format.hasProperty(QTextFormat::ForegroundBrush)) continue;
    // Turns the colour back into a kind by asking the palette's colours, so formats made for
    // another palette are reported as a colour of no kind.
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](PieceKind k) {
      return format.foreground().color() == colours.Of(k);
    });
    if (kind == std::end(kKinds)) return "<a colour of no kind>";
    // The underline's start may cut a span in two.
    if (!colouring.spans.empty() && range.start == colouring.underline_start &&
        colouring.spans.back().start + colouring.spans.back().length == range.start &&
        colouring.spans.back().kind == *kind) {
      // Joins the two halves. With a span of six characters from 0 and an underline from 3, the
      // ranges 0 to 3 and 3 to 6 become one span of length 6 again, as ColourLine gives it.
      // Touching spans of one kind anywhere else stay apart.
      colouring.spans.back().length += range.length;
    } else {
      colouring.spans.push_back({range.start, range.length, *kind});
    }
  }
  // A fault is underlined through to the last character, so the last wavy range of a 12-character
  // line must end at 12.
  if (underline_end != -1 && underline_end != line.size()) return "<an underline short of the end>";
  return Describe(line, colouring);
}

// Uses the palette the editor has now. The other overload takes the colours, so a test can say
// which palette it expects.
std::string DescribeFormats(QPlainTextEdit& editor, const QTextBlock& block) {
  return DescribeFormats(block, ScriptColoursFor(editor.palette()));
}

using konturin::testing::ColourCase;
using konturin::testing::ColourCases;

class ColourLineTest : public ::testing::TestWithParam<ColourCase> {};

// The core's colouring, through the editor's adapter: the table of cases every front end shares.
TEST_P(ColourLineTest, ShowsWhatTheInterpreterReads) {
  EXPECT_EQ(Expected(FromUtf16(GetParam().line)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourLineTest, ::testing::ValuesIn(ColourCases()));

// The editor shows each line as ColourLine describes it, without touching the document: no
// change signal, no undo step.
TEST(EditorColouring, ShowsEachLineAsItsColouring) {
  // Tall enough to show the whole table at once: a line out of view would carry no formats and
  // fail below.
  ShownEditor shown(500, 700);
  QPlainTextEdit& editor = shown.Editor();
  QStringList lines;
  for (const ColourCase& c : ColourCases()) lines << FromUtf16(c.line);
  // One block for each case, in table order, so that the loop below can walk both together.
  editor.setPlainText(lines.join(u'\n'));
  new ScriptHighlighter(&editor);
  ASSERT_TRUE(shown.IsExposed());
  // Made after setPlainText, so it counts only the changes that painting causes.
  QSignalSpy changes(editor.document(), &QTextDocument::contentsChange);

  shown.Paint();

  QTextBlock block = editor.document()->begin();
  for (const ColourCase& c : ColourCases()) {
    ASSERT_TRUE(block.isValid());
    EXPECT_EQ(DescribeFormats(editor, block), c.shown) << block.blockNumber();
    block = block.next();
  }
  EXPECT_EQ(changes.count(), 0);
  // setPlainText clears the undo history and the modified flag, so either one being set now would
  // come from the colouring.
  EXPECT_FALSE(editor.document()->isUndoAvailable());
  EXPECT_FALSE(editor.document()->isModified());
}

// Colours and underlines must not move a single character: the window's geometry and the
// places the user clicks stay as they were.
TEST(EditorColouring, MovesNoCharacter) {
  const QString text = QStringLiteral(
      "Линия 1, 2, 3, 4\nЦвет_рисования красный\nЭллипсы 1, 2, 3, 4\n// комментарий\nОкружность 1");
  // Two editors of the same size with the same text, only one of them coloured, so any difference
  // in position comes from the formats.
  ShownEditor plain(500, 300);
  ShownEditor coloured(500, 300);
  plain.Editor().setPlainText(text);
  coloured.Editor().setPlainText(text);
  new ScriptHighlighter(&coloured.Editor());
  plain.Paint();
  coloured.Paint();

  QTextBlock a = plain.Editor().document()->begin();
  QTextBlock b = coloured.Editor().document()->begin();
  for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
    // Without formats on the line the comparison would prove nothing.
    ASSERT_FALSE(b.layout()->formats().isEmpty()) << b.blockNumber();
    // Positions are compared on the first layout line only, so no line may wrap.
    ASSERT_EQ(a.layout()->lineCount(), 1);
    ASSERT_EQ(b.layout()->lineCount(), 1);
    // length() counts the block's separator as well, so length() - 1 is the place after the last
    // character. "Окружность 1" has 12 characters and a length of 13, and i runs from 0 to 12, the
    // line's right edge included.
    for (int i = 0; i <= a.length() - 1; ++i) {
      EXPECT_EQ(a.layout()->lineAt(0).cursorToX(i), b.layout()->lineAt(0).cursorToX(i))
          << "line " << a.blockNumber() << ", character " << i;
    }
  }
}

// Whether a pass over this one line stops at it.
bool PassFaults(const QString& line) {
  // Surface, canvas and pass are new on each call, so nothing an earlier line set can change the
  // verdict on this one.
  const std::string utf8 = Utf8(line);
  raster::Surface surface(16, 16);
  raster::RasterCanvas canvas(surface);
  script::DrawingPass pass;
  script::ViewLineSource source({utf8});
  return pass.DrawOnCanvas(canvas, source) == script::PassOutcome::Faulted;
}

void ExpectUnderlinedExactlyWhenThePassFaults(const QString& line) {
  // Compared both ways: an underline on a line the pass accepts fails just as a missing one on a
  // line that stops it.
  const bool underlined = ColourLine(line).underline_start != LineColouring::kNoUnderline;
  EXPECT_EQ(underlined, PassFaults(line)) << '"' << Utf8(line) << '"';
}

TEST(ColouringAgreesWithThePass, OnEveryLineOfTheExamples) {
  // With no examples found the loop would pass without checking anything, so an empty list fails
  // first.
  const std::vector<std::string> lines = konturin::testing::ExampleLines();
  ASSERT_FALSE(lines.empty()) << "no example found in " << KONTURIN_EXAMPLES_DIR;
  for (const std::string& line : lines) {
    ExpectUnderlinedExactlyWhenThePassFaults(QString::fromStdString(line));
  }
}

TEST(ColouringAgreesWithThePass, OnFaultyAndOddLines) {
  for (const std::string_view line : konturin::testing::kFaultyAndOddLines) {
    ExpectUnderlinedExactlyWhenThePassFaults(
        QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
  }
  // The table's lines go to the pass as well, so its hand-written underlines cannot drift away
  // from the interpreter.
  for (const ColourCase& c : ColourCases()) {
    ExpectUnderlinedExactlyWhenThePassFaults(FromUtf16(c.line));
  }
}

// Typing, deleting, pasting, splitting and joining lines, undo and redo, each followed by a
// paint or not: after every paint, every line shows its colouring for the text it now holds.
TEST(EditorColouring, FollowsEveryKindOfEdit) {
  ShownEditor shown(600, 500);
  QPlainTextEdit& editor = shown.Editor();
  editor.setPlainText(QStringLiteral(
      "Линия 1, 2, 3, 4\nЦвет_рисования красный\nЭллипс 1, 2, 3, 4\n// комментарий"));
  new ScriptHighlighter(&editor);
  shown.Paint();
  QTextDocument& document = *editor.document();

  // Pieces that begin and end comments, split lines, turn one word into another or add a character
  // of two UTF-16 units, which is what cursor positions count.
  static const QString kPieces[] = {"1",       ", ", "Линия", " к", "красный",       "//",
                                    " ",       "x",  "\n",    "😀",  "Установить 5,", "6\nКруг",
                                    "\n\n// ", "ы"};
  // A fixed seed repeats the same edits on each run with the same standard library, so the step
  // named in a failure can be reached again.
  std::mt19937 random(20240611);
  // A number from 0 to n - 1, so n must be at least 1.
  const auto below = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  for (int step = 0; step < 400; ++step) {
    QTextCursor cursor(&document);
    // characterCount includes the final separator, so an empty document counts 1 and the only
    // choice is position 0. The largest choice is the very end of the text.
    cursor.setPosition(below(document.characterCount()));
    // Two of the six choices insert, so the text tends to grow and the other edits have something
    // to work on.
    switch (below(6)) {
      case 0:
      case 1:
        cursor.insertText(kPieces[below(std::size(kPieces))]);
        break;
      case 2:
        // Selects up to 11 characters, cut off at the end of the document. A selection of none
        // removes nothing.
        cursor.setPosition(std::min(cursor.position() + below(12), document.characterCount() - 1),
                           QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        break;
      case 3:
        cursor.movePosition(QTextCursor::StartOfBlock);
        // On the first line there is nothing before the cursor and the edit does nothing.
        cursor.deletePreviousChar();  // joins the line to the one above
        break;
      case 4:
        // Undo can also take back the trimming below, which is why the line count is checked after
        // each edit, whatever its kind.
        document.undo();
        break;
      case 5:
        document.redo();
        break;
    }
    // Keep every line in view.
    while (document.blockCount() > 20) {
      // The selection covers just the separator before the last line. Removing it joins that
      // line's text to the line above and lowers the count by one, so 22 lines take two rounds.
      QTextCursor last(document.lastBlock());
      last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
      last.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      last.removeSelectedText();
    }
    // About half of the steps go unpainted, so a paint often has to catch up with several edits at
    // once.
    if (below(2) == 0) continue;
    shown.Paint();
    // Goes over all the lines and not just the edited one, so stale formats left on a neighbour
    // are found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      ASSERT_EQ(DescribeFormats(editor, block), Expected(block.text()))
          << "after step " << step << ", line " << block.blockNumber();
    }
  }
}

// The window tints the remembered faulty line with an extra selection; colouring draws beside
// it, not over it.
TEST(EditorColouring, KeepsTheFaultTintOfTheWindowVisible) {
  ShownEditor shown(400, 200);
  QPlainTextEdit& editor = shown.Editor();
  // Both lines hold the same text and only the first is marked, so the second shows what colouring
  // looks like without the tint.
  editor.setPlainText(QStringLiteral("ЛИНИЯ 1, 2, 3, 4\nЛИНИЯ 1, 2, 3, 4"));
  new ScriptHighlighter(&editor);
  const QColor tint(255, 214, 214);
  QTextEdit::ExtraSelection mark;
  mark.cursor = QTextCursor(editor.document()->begin());
  mark.format.setBackground(tint);
  // Extends the tint over the full width of the line. The cursor has no selection, so nothing
  // would be tinted otherwise.
  mark.format.setProperty(QTextFormat::FullWidthSelection, true);
  editor.setExtraSelections({mark});
  // Takes the caret off the marked line.
  editor.setTextCursor(QTextCursor(editor.document()->lastBlock()));
  shown.Paint();

  const QImage image = editor.viewport()->grab().toImage();
  const QColor keyword = ScriptColoursFor(editor.palette()).keyword;
  // Smoothed letter edges blend with the background, so the colour may be a little off. Channels
  // that differ by 19 each add up to 57 and pass; 20 each make 60 and do not.
  const auto close_to = [](QColor a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           60;
  };
  const auto count_in_line = [&](int line, auto predicate) {
    // cursorRect answers in viewport coordinates, and the image is a grab of the viewport, so its
    // rows can be used as they are.
    const QRect rows = editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(line)));
    int count = 0;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += predicate(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
  };
  const auto is_tint = [&](const QColor& c) { return c == tint; };
  const auto is_keyword = [&](const QColor& c) { return close_to(c, keyword); };
  // The tint is compared exactly, as it fills flat areas, and must cover many pixels. The letters
  // are thin, so a few close pixels are enough for the keyword.
  EXPECT_GT(count_in_line(0, is_tint), 100);
  EXPECT_GT(count_in_line(0, is_keyword), 5);
  EXPECT_EQ(count_in_line(1, is_tint), 0);
  EXPECT_GT(count_in_line(1, is_keyword), 5);
}

// The application's palette with only the background and text colours replaced, so all other roles
// stay as they are.
QPalette DarkPalette() {
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  palette.setColor(QPalette::Text, QColor(0xDD, 0xDD, 0xDD));
  return palette;
}

TEST(EditorColouring, ColoursAgainWhenThePaletteTurnsDark) {
  ShownEditor shown(400, 200);
  QPlainTextEdit& editor = shown.Editor();
  editor.setPlainText(QStringLiteral("Цвет_закраски синий\nКруг"));
  new ScriptHighlighter(&editor);
  shown.Paint();
  const ScriptColours& light = ScriptColoursFor(QApplication::palette());
  const ScriptColours& dark = ScriptColoursFor(DarkPalette());
  // If both palettes gave the same keyword colour, formats left over from the light one would pass
  // the checks below.
  ASSERT_NE(light.keyword, dark.keyword);
  // These blocks stay valid to the end, because a palette change does not touch the text.
  const QTextBlock first = editor.document()->begin();
  const QTextBlock second = first.next();
  EXPECT_EQ(DescribeFormats(first, light), "K«Цвет_закраски» C«синий»");

  editor.setPalette(DarkPalette());
  shown.Paint();
  EXPECT_EQ(DescribeFormats(first, dark), "K«Цвет_закраски» C«синий»");
  // The underline's colour is checked along with the text's: a light one left here would be
  // reported as an underline of another colour.
  EXPECT_EQ(DescribeFormats(second, dark), "~«Круг»");
}

// WCAG's contrast ratio between two colours.
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ScriptColours, AreReadableOnTheDefaultAndADarkPalette) {
  struct Background {
    const char* name;
    QPalette palette;
    bool on_fault_line;  // the tint of the line the drawing stopped at under the text
  };
  const Background backgrounds[] = {
      {"default", QApplication::palette(), false},
      {"default, tinted faulty line", QApplication::palette(), true},
      {"dark", DarkPalette(), false},
      {"dark, tinted faulty line", DarkPalette(), true},
  };
  for (const Background& background : backgrounds) {
    const ScriptColours& colours = ScriptColoursFor(background.palette);
    // On the faulty line the letters stand on the tint and not on the palette's base colour, so
    // contrast is measured against what is really behind them.
    const QColor under_text = background.on_fault_line
                                  ? colours.fault_line
                                  : background.palette.color(QPalette::Base);
    for (const PieceKind kind : kKinds) {
      // 4.5 is WCAG's minimum for text of normal size; the underline below is not text and needs
      // only 3.
      EXPECT_GE(Contrast(colours.Of(kind), under_text), 4.5)
          << background.name << ", " << Letter(kind);
      // A colour can be readable and still tell nothing if it equals that of ordinary text.
      EXPECT_NE(colours.Of(kind), background.palette.color(QPalette::Text))
          << background.name << ", " << Letter(kind) << " looks like plain text";
    }
    EXPECT_GE(Contrast(colours.fault, under_text), 3.0) << background.name;
  }
}

TEST_F(MainWindowTest, ColoursTheScriptEditor) {
  SetScript(QStringLiteral("Цвет_закраски синий"));
  // repaint() paints before it returns, so the formats are there for the next line. No highlighter
  // is made here: the window must have attached its own.
  Memo()->viewport()->repaint();
  EXPECT_EQ(DescribeFormats(*Memo(), Memo()->document()->begin()), "K«Цвет_закраски» C«синий»");
}

// Opening a huge script must not colour it: only the lines shown carry formats, and a line
// gets them when it scrolls into view.
TEST(LargeDocumentColouring, ColoursOnlyTheLinesShown) {
  constexpr int kLines = 1'500'000;
  QString text;
  // The longest line is 17 characters with its line break, so 18 for each line is enough and the
  // text never has to grow while it is built.
  text.reserve(kLines * 18);
  for (int i = 0; i < kLines; ++i) {
    text += i % 3 == 0 ? QStringLiteral("Линия 1, 2, 3, 4\n") : QStringLiteral("Круг 5\n");
  }
  ShownEditor shown(400, 300);
  QPlainTextEdit& editor = shown.Editor();
  // Attached before the text arrives, so loading all the lines happens with the highlighter
  // listening, as when a file is opened.
  new ScriptHighlighter(&editor);
  editor.setPlainText(text);
  shown.Paint();

  const auto has_formats = [&editor](int line) {
    return !editor.document()->findBlockByNumber(line).layout()->formats().isEmpty();
  };
  // The line under the bottom left pixel of the viewport is the last one shown, even if only
  // partly.
  const int last_shown =
      editor.cursorForPosition(QPoint(0, editor.viewport()->height() - 1)).block().blockNumber();
  ASSERT_GT(last_shown, 3);
  for (int line = 0; line <= last_shown; ++line) EXPECT_TRUE(has_formats(line)) << line;
  // A small gap is left below the last shown line, so one or two lines coloured just past the edge
  // do not fail the test.
  EXPECT_FALSE(has_formats(last_shown + 3));
  EXPECT_FALSE(has_formats(1'000'000));

  editor.verticalScrollBar()->setValue(1'000'000);
  shown.Paint();
  EXPECT_TRUE(has_formats(1'000'000));
  EXPECT_TRUE(has_formats(1'000'001));
  // Ten lines above the new top: the lines jumped over must stay without formats.
  EXPECT_FALSE(has_formats(999'990));
  EXPECT_EQ(DescribeFormats(editor, editor.document()->findBlockByNumber(1'000'000)),
            Expected(editor.document()->findBlockByNumber(1'000'000).text()));
}

}  // namespace
}  // namespace konturin::app
