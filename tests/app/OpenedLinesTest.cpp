// Opening a file hands its lines to the drawing pass as they were read, instead of converting
// the editor's text back. Whatever the file holds, the pass must read exactly the editor's text.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <ostream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/editor/EditorLines.h"

namespace {

// The lines as the pass reads them when it converts the editor's text itself.
std::vector<std::string> ConvertedLines(QTextDocument* document) {
  konturin::app::EditorLines converted(document);
  std::vector<std::string> lines;
  for (int i = 0; i < converted.Count(); ++i) lines.emplace_back(converted.Line(i));
  return lines;
}

struct FileCase {
  const char* name;
  QByteArray bytes;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class OpenedLinesTest : public MainWindowTest, public testing::WithParamInterface<FileCase> {};

TEST_P(OpenedLinesTest, ThePassReadsExactlyTheEditorsText) {
  OpenFile(QStringLiteral("script.txt"), GetParam().bytes);
  ASSERT_TRUE(dialogs_->ErrorTexts().empty());
  EXPECT_EQ(State().PassLines(), ConvertedLines(Memo()->document()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenedLinesTest,
    testing::Values(FileCase{"Plain", "Окружность 10, 10, 5\r\nЛиния 1, 2, 3, 4\r\n"},
                    FileCase{"LastLineWithoutBreak", "Установить 1, 2\r\nЛиния к 3, 4"},
                    FileCase{"EmptyLastLine", "Установить 1, 2\r\n\r\n"},
                    FileCase{"ByteOrderMark", "\xEF\xBB\xBFУстановить 1, 2\r\n"},
                    FileCase{"NulByte", QByteArray("Установить 1,\0 2\r\n", 23)},
                    FileCase{"InvalidUtf8", "Установить \xFF 1, 2\r\n\xC3\r\n"},
                    FileCase{"EncodedSurrogate", "Линия \xED\xA0\x80\r\n"},
                    // Characters the editor treats as breaks or objects, or may show otherwise.
                    FileCase{"ParagraphSeparator", "Установить 1, 2\xE2\x80\xA9Линия к 3, 4\r\n"},
                    FileCase{"LineSeparator", "Установить 1, 2\xE2\x80\xA8Линия к 3, 4\r\n"},
                    FileCase{"FrameMarks", "a\xEF\xB7\x90 b\xEF\xB7\x91\r\n"},
                    FileCase{"ObjectReplacement", "a\xEF\xBF\xBC\r\n"},
                    FileCase{"NoBreakSpaceAndTab", "Установить\xC2\xA0\t1, 2\r\n"},
                    FileCase{"BeyondTheBasicPlane", "// \xF0\x9F\x98\x80\r\n"},
                    FileCase{"CutByCtrlZ",
                             "Установить 1, 2\r\n\x1A"
                             "Линия 1, 2, 3, 4\r\n"}),
    [](const testing::TestParamInfo<FileCase>& param_info) {
      return std::string(param_info.param.name);
    });

}  // namespace
