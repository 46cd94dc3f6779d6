// The UTF-8 lines the pass reads follow the editor through every kind of edit, converted block
// by block: after any sequence of them they are exactly what converting the whole text gives.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <random>
#include <string>
#include <vector>

#include "ShownEditor.h"
#include "app/editor/EditorLines.h"
#include "app/editor/ScriptHighlighter.h"

namespace {

using konturin::app::EditorLines;

std::vector<std::string> Read(EditorLines& lines) {
  std::vector<std::string> read;
  for (int i = 0; i < lines.Count(); ++i) read.emplace_back(lines.Line(i));
  return read;
}

// Text to type or paste: letters of two alphabets, digits, and now and then line breaks.
QString Piece(std::mt19937& random) {
  static const QString kCharacters = QStringLiteral("Линияк 0123,\nabc\n😀");
  QString piece;
  const int length = static_cast<int>(random() % (random() % 8 == 0 ? 400 : 4));
  for (int i = 0; i < length; ++i) {
    piece += kCharacters[static_cast<qsizetype>(random() % kCharacters.size())];
  }
  return piece;
}

void EditAtRandom(QPlainTextEdit& editor, std::mt19937& random) {
  QTextDocument& document = *editor.document();
  QTextCursor cursor(&document);
  const int end = document.characterCount() - 1;
  cursor.setPosition(static_cast<int>(random() % (end + 1)));
  switch (random() % 5) {
    case 0:
    case 1:
      cursor.insertText(Piece(random));
      break;
    case 2:
      cursor.setPosition(std::min(end, cursor.position() + static_cast<int>(random() % 40)),
                         QTextCursor::KeepAnchor);
      cursor.insertText(Piece(random));
      break;
    case 3:
      document.undo();
      break;
    default:
      document.redo();
      break;
  }
}

TEST(EditorLinesTest, FollowTypingPastingCuttingUndoAndRedoLineForLine) {
  ShownEditor shown(300, 200);
  QPlainTextEdit& editor = shown.Editor();
  // The colouring marks blocks as changed without changing their text.
  new konturin::app::ScriptHighlighter(&editor);
  QString text;
  for (int i = 0; i < 2000; ++i) text += QStringLiteral("Линия к %1, %2\n").arg(i).arg(i * 2);
  editor.setPlainText(text);
  EditorLines kept(editor.document());
  ASSERT_EQ(kept.Count(), 2000) << "read once, whole";

  std::mt19937 random(16);
  for (int edit = 0; edit < 400; ++edit) {
    EditAtRandom(editor, random);
    if (edit % 25 == 0) shown.Paint();
    EditorLines converted(editor.document());
    ASSERT_EQ(Read(kept), Read(converted)) << "after edit " << edit;
  }
  editor.setPlainText(QStringLiteral("Окружность 1, 2, 3"));
  EditorLines converted(editor.document());
  EXPECT_EQ(Read(kept), Read(converted)) << "after the whole text was replaced";
}

// Colouring the lines on show leaves the document a pending change of them; an edit far below
// must still be reported as the edit alone, not as everything from the top down to it.
TEST(EditorLinesTest, AnEditFarBelowTheColouredLinesConvertsOnlyItsLine) {
  ShownEditor shown(300, 200);
  QPlainTextEdit& editor = shown.Editor();
  new konturin::app::ScriptHighlighter(&editor);
  QString text;
  for (int i = 0; i < 5000; ++i) text += QStringLiteral("Окружность %1, 20, 5\n").arg(i);
  editor.setPlainText(text + QStringLiteral("// конец"));
  EditorLines kept(editor.document());
  ASSERT_EQ(kept.Count(), 5001);
  shown.Paint();  // colours the first lines
  editor.moveCursor(QTextCursor::End);
  QTest::keyClicks(&editor, "!");
  shown.Paint();

  EXPECT_EQ(kept.Line(5000), "// конец!");
  EXPECT_EQ(kept.WholeConversions(), 1) << "the edit converted the whole text again";
}

}  // namespace
