// Files far larger than any script a person writes: they open whole, draw, and save back byte
// for byte.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include "MainWindowFixture.h"

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

// The editor's lines without building a list of millions of strings: the number of lines and
// one line by index.
int LineCount(const QPlainTextEdit& memo) {
  const QTextDocument& document = *memo.document();
  const int blocks = document.blockCount();
  // The empty remainder after the last line break is not a line.
  return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QString LineAt(const QPlainTextEdit& memo, int index) {
  return memo.document()->findBlockByNumber(index).text();
}

class LargeDocumentTest : public MainWindowTest {};

TEST_F(LargeDocumentTest, HundredMegabytesOfLinesOpenDrawAndSaveBack) {
  // Commands, a colour change and a comment, all on the surface and all valid.
  const QByteArray block(
      "Установить 10, 10\r\nЛиния к 200, 150\r\nОкружность 100, 100, 40\r\n"
      "Цвет_рисования КРАСНЫЙ\r\nПрямоугольник 20, 20, 300, 200\r\n// комментарий\r\n");
  const int lines_per_block = 6;
  const qsizetype blocks = 100 * kMegabyte / block.size() + 1;
  const QByteArray file = block.repeated(blocks);
  const int passes = State().Passes();

  const QString path = OpenFile(QStringLiteral("huge.txt"), file);
  Settle();
  EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
  EXPECT_GT(State().Passes(), passes) << "the new script was drawn";
  ASSERT_EQ(LineCount(*Memo()), blocks * lines_per_block);
  EXPECT_EQ(LineAt(*Memo(), 0), QStringLiteral("Установить 10, 10"));
  EXPECT_EQ(LineAt(*Memo(), LineCount(*Memo()) - 1), QStringLiteral("// комментарий"));
  EXPECT_FALSE(State().MemoChanged());

  ASSERT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_TRUE(ReadFile(path) == file) << "the saved file differs from the one opened";
}

TEST_F(LargeDocumentTest, TwentyMegabyteLineOpensAndSavesBack) {
  // One command whose arguments run on for 20 MB: read whole, reported as the faulty line.
  QByteArray line("Линия 1, 1, 5, 5");
  line += QByteArray(20 * kMegabyte, ' ');
  const QByteArray file = line + "\r\n";

  const QString path = OpenFile(QStringLiteral("wide.txt"), file);
  Settle();
  ASSERT_EQ(LineCount(*Memo()), 1);
  EXPECT_EQ(LineAt(*Memo(), 0).size(), line.size() - 5)
      << "five Cyrillic letters of two bytes each";
  const std::vector<QString> boxes = dialogs_->ErrorTexts();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front(), QStringLiteral("Ошибка в команде Линия (строка 1)"));

  ASSERT_TRUE(form_->FileSaveActionExecute(nullptr));
  EXPECT_TRUE(ReadFile(path) == file) << "the saved file differs from the one opened";
}

}  // namespace
