// Completion in the script editor: which words are offered where, and how the popup answers
// the keys.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <string>

#include "MainWindowFixture.h"
#include "ShownEditor.h"
#include "app/editor/CompletionWords.h"
#include "app/editor/EditorLines.h"
#include "app/editor/ScriptCompleter.h"
#include "script/LineScan.h"
#include "support/EditorRuleCases.h"

namespace konturin::app {
namespace {

std::string Utf8(QStringView text) {
  std::string utf8;
  AppendUtf8(text, utf8);
  return utf8;
}

using konturin::testing::OfferCase;

class OfferTest : public ::testing::TestWithParam<OfferCase> {};

// The core's completion rules, through the editor's adapter: the table of cases every front end
// shares.
TEST_P(OfferTest, OffersTheWordsThatFitThere) {
  const OfferCase& c = GetParam();
  const QString line = QString::fromUtf16(c.line.data(), static_cast<qsizetype>(c.line.size()));
  const CompletionOffer offer = OfferAt(line, c.cursor);
  // The words are compared as one string, so their order and number count too, and an offer of
  // nothing is an empty string.
  EXPECT_EQ(Utf8(offer.words.join(u'|')), c.words);
  // Rows that give no start of the prefix leave it unchecked.
  if (c.prefix_start) {
    EXPECT_EQ(offer.prefix_start, *c.prefix_start);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OfferTest, ::testing::ValuesIn(konturin::testing::OfferCases()));

// Types text as a keyboard would, Cyrillic letters included.
void TypeInto(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // The key code is that of the capital letter, as Qt names its keys, while the text keeps the
    // case typed: "ж" goes out as the key of "Ж" with the text "ж".
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                        QString(c), Qt::NoModifier);
  }
}

// An editor with completion, the keyboard focus in it.
class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    new ScriptCompleter(&Editor());
    // The popup is judged by isVisible and keys need a focused window, so the tests stop here if
    // the editor never got on the screen.
    ASSERT_TRUE(shown_.IsExposed());
    Editor().activateWindow();
    Editor().setFocus();
  }

  QPlainTextEdit& Editor() { return shown_.Editor(); }
  // Finds the completer as a child of the editor, so it must exist before this is called; SetUp
  // creates it first.
  QAbstractItemView* Popup() { return Editor().findChild<QCompleter*>()->popup(); }
  bool Open() { return Popup()->isVisible(); }
  // Reads the rows from the popup's own model, so it gives what the user sees, in that order, and
  // not the full list of words.
  QStringList Shown() {
    QStringList words;
    for (int row = 0; row < Popup()->model()->rowCount(); ++row) {
      words << Popup()->model()->index(row, 0).data().toString();
    }
    return words;
  }
  QString Text() { return Editor().toPlainText(); }
  // Type and Press send keys straight to the editor, even while the popup is open. Keys that land
  // on the popup have a test of their own.
  void Type(const QString& text) { TypeInto(&Editor(), text); }
  void Press(Qt::Key key) { QTest::keyClick(&Editor(), key); }

  ShownEditor shown_{400, 300};
};

TEST_F(CompletionTest, TabPutsTheWordInPlaceOfTheLettersAsOneEdit) {
  Type("  Ок");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Shown(), QStringList{"Окружность"});
  Press(Qt::Key_Tab);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), "  Окружность");
  EXPECT_EQ(Editor().textCursor().position(), Text().size());
  // One undo brings back the typed letters: removing "Ок" and inserting the word must be a single
  // step, separate from the typing.
  Editor().undo();
  EXPECT_EQ(Text(), "  Ок");
  Editor().redo();
  EXPECT_EQ(Text(), "  Окружность");
}

TEST_F(CompletionTest, EnterAcceptsWithoutALineBreak) {
  Type("Цвет_рисования кр");
  ASSERT_TRUE(Open());
  Press(Qt::Key_Return);
  EXPECT_EQ(Text(), "Цвет_рисования красный");
  EXPECT_EQ(Editor().document()->blockCount(), 1);
  // The completed line is read by the script's own scanner, so the word put in is one the language
  // accepts there.
  EXPECT_EQ(script::ScanLine(Utf8(Text())).fault, script::LineScan::kNoFault);
  // Closed, Enter breaks the line again.
  Press(Qt::Key_Return);
  EXPECT_EQ(Editor().document()->blockCount(), 2);
}

TEST_F(CompletionTest, EscapeClosesAndChangesNothing) {
  Type("ЛИ");
  ASSERT_TRUE(Open());
  // The words follow the case of the letters typed: capitals here, small letters for "ли" in a
  // later test.
  EXPECT_EQ(Shown(), QStringList({"ЛИНИЯ", "ЛИНИЯ К"}));
  Press(Qt::Key_Escape);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), "ЛИ");
  Press(Qt::Key_Tab);  // the editor's own tab, now
  EXPECT_EQ(Text(), "ЛИ\t");
}

TEST_F(CompletionTest, TypingOnNarrowsAndAMismatchCloses) {
  Type("Цв");
  EXPECT_EQ(Shown(), QStringList({"Цвет_закраски", "Цвет_рисования"}));
  Type("ет_р");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Shown(), QStringList{"Цвет_рисования"});
  // "Цвет_ры" begins no word, so the popup closes and the letters stay as typed.
  Type("ы");
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), "Цвет_ры");
  // The text is "Цвет_р" again, which does fit a word, and still nothing opens until the next
  // letter.
  Press(Qt::Key_Backspace);
  EXPECT_FALSE(Open()) << "only a typed letter opens the popup";
  Type("и");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Shown(), QStringList{"Цвет_рисования"});
  EXPECT_EQ(Text(), "Цвет_ри");
}

TEST_F(CompletionTest, DownChoosesTheSecondWord) {
  Type("ли");
  EXPECT_EQ(Shown(), QStringList({"линия", "линия к"}));
  // The first word is already chosen when the popup opens, so a single Down reaches the second.
  Press(Qt::Key_Down);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Text(), "линия к");
}

TEST_F(CompletionTest, OffersAColourAfterTheTwoNumbersOfAFill) {
  // The capital Ё is matched without regard to case, and accepting replaces both letters, so "жЁ"
  // becomes "жёлтый" and not "жЁлтый".
  Type("Закрасить 10, 20, жЁ");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Shown(), QStringList{"жёлтый"});
  Press(Qt::Key_Tab);
  EXPECT_EQ(Text(), "Закрасить 10, 20, жёлтый");
  EXPECT_EQ(script::ScanLine(Utf8(Text())).fault, script::LineScan::kNoFault);
}

TEST_F(CompletionTest, OffersNothingInACommentOrANumber) {
  // Each line ends in letters that could start a word elsewhere. The text is compared as well, to
  // show that no key was swallowed on the way.
  for (const QString line : {"// Линия к", "Установить 0xabc", "Закрасить 1, 2, $fa"}) {
    Editor().clear();
    Type(line);
    EXPECT_FALSE(Open()) << Utf8(line);
    EXPECT_EQ(Text(), line);
  }
}

// Keys typed while the popup is shown reach it, not the editor: they must act the same.
TEST_F(CompletionTest, KeysThatReachThePopupActAsInTheEditor) {
  Type("Цв");
  ASSERT_TRUE(Open());
  // The letters go to the popup's widget and must still reach the text and narrow the list.
  TypeInto(Popup(), "ет_з");
  EXPECT_EQ(Text(), "Цвет_з");
  EXPECT_EQ(Shown(), QStringList{"Цвет_закраски"});
  QTest::keyClick(Popup(), Qt::Key_Escape);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), "Цвет_з");

  Editor().clear();
  Type("Пр");
  // The keypad's Enter, which has a key code of its own; the main Return key is covered above.
  QTest::keyClick(Popup(), Qt::Key_Enter);
  EXPECT_EQ(Text(), "Прямоугольник");
}

TEST_F(MainWindowTest, CompletesInTheScriptEditor) {
  Memo()->setFocus();
  TypeInto(Memo(), "Цвет_закраски си");
  // No completer is made here, so the word appears only if the window gave its editor one. The
  // insertion must also mark the document as changed, or closing could lose it without a question.
  QTest::keyClick(Memo(), Qt::Key_Tab);
  EXPECT_EQ(Memo()->toPlainText(), "Цвет_закраски синий");
  EXPECT_TRUE(State().MemoChanged());
}

}  // namespace
}  // namespace konturin::app
