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
#include "script/Dispatch.h"
#include "script/Language.h"
#include "script/LineScan.h"
#include "script/UpperCase.h"

namespace konturin::app {
namespace {

std::string Utf8(QStringView text) {
  std::string utf8;
  AppendUtf8(text, utf8);
  return utf8;
}

// The words offered with the cursor at the line's end, "|" between them.
std::string OfferedAtEnd(const QString& line) {
  return Utf8(OfferAt(line, static_cast<int>(line.size())).words.join(u'|'));
}

struct OfferCase {
  const char* line;
  const char* words;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class OfferTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(OfferTest, OffersTheWordsThatFitThere) {
  EXPECT_EQ(OfferedAtEnd(QString::fromUtf8(GetParam().line)), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OfferTest,
    ::testing::Values(
        // Keywords, at the start of a line, in the case the user began with.
        OfferCase{"Ли", "Линия|Линия к"}, OfferCase{"ЛИ", "ЛИНИЯ|ЛИНИЯ К"},
        OfferCase{"ли", "линия|линия к"}, OfferCase{"лИ", "линия|линия к"},
        OfferCase{"   Ок", "Окружность"}, OfferCase{"Цв", "Цвет_закраски|Цвет_рисования"},
        OfferCase{"Цвет_з", "Цвет_закраски"}, OfferCase{"Линия", "Линия|Линия к"},
        OfferCase{"Л", ""},         // one letter is not enough
        OfferCase{"Эллипс", ""},    // nothing left to add
        OfferCase{"Зх", ""},        // no keyword begins so
        OfferCase{"\tЛи", ""},      // a tab before a command is a fault
        OfferCase{"Бе", ""},        // a colour is no command
        OfferCase{"// Ли", ""},     // never inside a comment
        OfferCase{"Линия Ли", ""},  // a keyword only at the start
        // Colour words, where the command reads a colour next.
        OfferCase{"Цвет_рисования кр", "красный"}, OfferCase{"Цвет_рисования Че", "Черный"},
        OfferCase{"Цвет_рисования чё", "чёрный"}, OfferCase{"ЦВЕТ_ЗАКРАСКИ РО", "РОЗОВЫЙ"},
        OfferCase{"  Цвет_закраски   Ма", "Малиновый"}, OfferCase{"Закрасить 10, 20, Бе", "Белый"},
        OfferCase{"Закрасить $A,%1,Си", "Синий"},
        OfferCase{"Закрасить 10, Бе", ""},          // a number comes there
        OfferCase{"Закрасить 10, 20, 30, Бе", ""},  // the command has no fourth argument
        OfferCase{"Закрасить 10, 20,\tБе", ""},     // a tab the reader does not skip
        OfferCase{"Закрасить 10, 2y, Бе", ""},      // the arguments before must read
        OfferCase{"Цвет_рисования красный, си", ""}, OfferCase{"Цвет_рисования красный си", ""},
        OfferCase{"Линия к Бе", ""}, OfferCase{"// Цвет_рисования кр", ""},
        // Never inside a number, hexadecimal letters included.
        OfferCase{"Установить 0xab", ""}, OfferCase{"Закрасить 1, 2, xab", ""},
        OfferCase{"Закрасить 1, 2, 0xab", ""}));

TEST(Offer, NeedsTheCursorAtTheEndOfAWord) {
  EXPECT_TRUE(OfferAt(u"Линия", 2).words.isEmpty());
  EXPECT_EQ(OfferAt(u"Ли 1, 2", 2).words, QStringList({"Линия", "Линия к"}));
  EXPECT_EQ(OfferAt(u"Ли 1, 2", 2).prefix_start, 0);
  EXPECT_EQ(OfferAt(u"Закрасить 1, 2, Бе", 18).prefix_start, 16);
}

// Every command of the table is offered after its first two letters, as a word the
// interpreter reads as that command and nothing else.
TEST(Offer, OffersEveryCommandAsTheInterpreterReadsIt) {
  for (const script::Command& command : script::Commands()) {
    if (command.handler == nullptr) continue;
    const QString keyword =
        QString::fromUtf8(command.keyword.data(), static_cast<qsizetype>(command.keyword.size()));
    bool found = false;
    for (const QString& word : OfferAt(keyword.first(2), 2).words) {
      const std::string utf8 = Utf8(word);
      const script::MatchedCommand match = script::MatchCommand(script::UTF8UpperCase(utf8));
      if (match.command != &command || !match.Params.empty()) continue;
      found = true;
      for (const script::Piece& piece : script::ScanLine(utf8).pieces) {
        EXPECT_EQ(piece.kind, script::PieceKind::Keyword) << utf8;
      }
    }
    EXPECT_TRUE(found) << command.keyword;
  }
}

TEST(Offer, OffersEveryColourWordAfterItsFirstTwoLetters) {
  for (const script::ColorWord& color : script::ColorWords()) {
    const QString word =
        QString::fromUtf8(color.word.data(), static_cast<qsizetype>(color.word.size()));
    const QString line = QStringLiteral("Цвет_закраски ") + word.first(2);
    EXPECT_TRUE(OfferAt(line, static_cast<int>(line.size())).words.contains(word)) << color.word;
  }
}

// Types text as a keyboard would, Cyrillic letters included.
void TypeInto(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                        QString(c), Qt::NoModifier);
  }
}

// An editor with completion, the keyboard focus in it.
class CompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    new ScriptCompleter(&Editor());
    ASSERT_TRUE(shown_.IsExposed());
    Editor().activateWindow();
    Editor().setFocus();
  }

  QPlainTextEdit& Editor() { return shown_.Editor(); }
  QAbstractItemView* Popup() { return Editor().findChild<QCompleter*>()->popup(); }
  bool Open() { return Popup()->isVisible(); }
  QStringList Shown() {
    QStringList words;
    for (int row = 0; row < Popup()->model()->rowCount(); ++row) {
      words << Popup()->model()->index(row, 0).data().toString();
    }
    return words;
  }
  QString Text() { return Editor().toPlainText(); }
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
  EXPECT_EQ(script::ScanLine(Utf8(Text())).fault, script::LineScan::kNoFault);
  // Closed, Enter breaks the line again.
  Press(Qt::Key_Return);
  EXPECT_EQ(Editor().document()->blockCount(), 2);
}

TEST_F(CompletionTest, EscapeClosesAndChangesNothing) {
  Type("ЛИ");
  ASSERT_TRUE(Open());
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
  Type("ы");
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), "Цвет_ры");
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
  Press(Qt::Key_Down);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Text(), "линия к");
}

TEST_F(CompletionTest, OffersAColourAfterTheTwoNumbersOfAFill) {
  Type("Закрасить 10, 20, жЁ");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Shown(), QStringList{"жёлтый"});
  Press(Qt::Key_Tab);
  EXPECT_EQ(Text(), "Закрасить 10, 20, жёлтый");
  EXPECT_EQ(script::ScanLine(Utf8(Text())).fault, script::LineScan::kNoFault);
}

TEST_F(CompletionTest, OffersNothingInACommentOrANumber) {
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
  TypeInto(Popup(), "ет_з");
  EXPECT_EQ(Text(), "Цвет_з");
  EXPECT_EQ(Shown(), QStringList{"Цвет_закраски"});
  QTest::keyClick(Popup(), Qt::Key_Escape);
  EXPECT_FALSE(Open());
  EXPECT_EQ(Text(), "Цвет_з");

  Editor().clear();
  Type("Пр");
  QTest::keyClick(Popup(), Qt::Key_Enter);
  EXPECT_EQ(Text(), "Прямоугольник");
}

TEST_F(MainWindowTest, CompletesInTheScriptEditor) {
  Memo()->setFocus();
  TypeInto(Memo(), "Цвет_закраски си");
  QTest::keyClick(Memo(), Qt::Key_Tab);
  EXPECT_EQ(Memo()->toPlainText(), "Цвет_закраски синий");
  EXPECT_TRUE(State().MemoChanged());
}

}  // namespace
}  // namespace konturin::app
