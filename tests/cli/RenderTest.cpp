/*
 * Checks the command-line renderer from outside: a test writes a script, runs the program through
 * RunRender, then judges its exit code, its standard error or the PNG it left. Code 0 goes with a
 * script drawn whole, 1 with a faulty line. Pictures are compared with RenderHere's for the same
 * script, or probed at single points chosen to tell right from wrong. The parameterized suites
 * feed one test body from a table of cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "CliFixture.h"
#include "script/QuotedText.h"

namespace konturin::testing {
namespace {

using raster::TGraphicsColor;
using ::testing::HasSubstr;

// The three bytes are equal, so tests on this colour cannot notice red and blue changing places;
// the background cases use unequal bytes for that.
constexpr TGraphicsColor kFace = 0xEFEFEF;

// UptoDrawsWhatTheFirstLinesDraw inserts a faulty line by index, after the fifth entry, so a
// change in this list can move that fault.
const std::vector<std::string> kPicture = {
    "// everything the canvas can do",
    "Прямоугольник 10, 10, 150, 110",
    "Цвет_рисования СИНИЙ",
    "Эллипс 20, 20, 90, 70",
    "Окружность 120, 40, 15",
    "Цвет_закраски ЖЕЛТЫЙ",
    "Закрасить 55, 45, СИНИЙ",
    "Цвет_рисования КРАСНЫЙ",
    "Линия 20, 100, 140, 80",
    "Линия к 140, 100",
    "Закрасить 5, 5, ЧЕРНЫЙ",
};

struct PictureCase {
  // Becomes the last part of the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P,
  // so it must be unique in the table and free of spaces and punctuation.
  const char* name;
  std::vector<std::string> options;
  int width, height, zoom;
  TGraphicsColor background;
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

class PictureTest : public CliTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, PngEqualsTheInterpretersPicture) {
  const PictureCase& c = GetParam();
  std::vector<std::string> arguments = c.options;
  arguments.push_back(WriteScript("s.txt", kPicture));
  arguments.push_back(PathOf("out.png"));
  const ProcessResult result = RunRender(arguments);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(SamePixels(ReadPng(PathOf("out.png")),
                         RenderHere(kPicture, c.width, c.height, c.zoom, c.background)));
}

// 12a4C6 is red 12, green A4, blue C6, hence 0xC6A412 in the second case; its mixed case and the
// --size= form exercise the option parsing as well.
INSTANTIATE_TEST_SUITE_P(
    Options, PictureTest,
    ::testing::Values(PictureCase{"Plain", {"--size", "160x120"}, 160, 120, 1, kFace},
                      // RRGGBB on the command line, 0xBBGGRR on the canvas.
                      PictureCase{"ZoomAndBackground",
                                  {"--size=200x150", "--zoom", "2", "--background", "12a4C6"},
                                  200,
                                  150,
                                  2,
                                  0xC6A412}),
    [](const ::testing::TestParamInfo<PictureCase>& param) { return param.param.name; });

TEST_F(CliTest, DefaultSurfaceIsTheWindowsFace) {
  ASSERT_EQ(RunRender({WriteScript("s.txt", {}), PathOf("out.png")}).exit_code, 0);
  const QImage image = ReadPng(PathOf("out.png"));
  ASSERT_EQ(image.size(), QSize(543, 441));
  EXPECT_TRUE(SamePixels(image, RenderHere({}, 543, 441, 1, kFace)));
}

TEST_F(CliTest, BackgroundIsReadAsRedGreenBlue) {
  const std::string script = WriteScript("s.txt", {});
  ASSERT_EQ(
      RunRender({"--size", "4x3", "--background", "102030", script, PathOf("out.png")}).exit_code,
      0);
  const QImage image = ReadPng(PathOf("out.png"));
  EXPECT_EQ(image.size(), QSize(4, 3));
  // 3, 2 is the last pixel of a 4x3 image. The three bytes differ, so a swapped order would show.
  EXPECT_EQ(image.pixel(3, 2), qRgb(0x10, 0x20, 0x30));
}

// Zoom 3 takes the line to columns 30 to 60 on row 30, with 45 its middle. A 3 pixel pen covers
// rows 29 to 31; one scaled to 9 would blacken row 32 too. The last check is the middle of the
// unscaled line, which must stay empty.
TEST_F(CliTest, ZoomMultipliesCoordinatesButNotThePen) {
  const std::string script = WriteScript("s.txt", {"Линия 10, 10, 20, 10"});
  ASSERT_EQ(RunRender({"--size", "80x50", "--zoom", "3", script, PathOf("out.png")}).exit_code, 0);
  const QImage image = ReadPng(PathOf("out.png"));
  EXPECT_EQ(ColorAt(image, 45, 30), raster::clBlack);
  EXPECT_EQ(ColorAt(image, 45, 31), raster::clBlack);
  EXPECT_EQ(ColorAt(image, 45, 32), kFace);  // the pen stays 3 pixels wide
  EXPECT_EQ(ColorAt(image, 15, 10), kFace);
}

struct FaultCase {
  const char* name;
  std::vector<std::string> lines;
  const char* message;
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class FaultTest : public CliTest, public ::testing::WithParamInterface<FaultCase> {};

// The run fails with 1 yet still writes its picture, and standard error holds the message and a
// newline, nothing else.
TEST_P(FaultTest, ReportsTheMessageBoxText) {
  const ProcessResult result =
      RunRender({"--size", "20x20", WriteScript("s.txt", GetParam().lines), PathOf("out.png")});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, std::string(GetParam().message) + "\n");
  EXPECT_TRUE(Exists(PathOf("out.png")));
}

// Blank and comment lines count in the line number: круг stands fourth, after two blank lines and
// a drawn one. A known command with bad arguments is quoted by name alone, an unknown one as its
// whole line in capitals. A byte order mark is not skipped, so it makes the first word unknown.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FaultTest,
    ::testing::Values(
        FaultCase{"BadArguments", {"Эллипс 1, 2, 3"}, "Ошибка в команде Эллипс (строка 1)"},
        FaultCase{"UnknownCommandUpperCased",
                  {"", "   ", "Линия 1, 1, 5, 5", "круг 1, 2, 3"},
                  "Неизвестная команда КРУГ 1, 2, 3 (строка 4)"},
        FaultCase{"LineToWithoutPoint", {"// c", "Линия к"}, "Ошибка в команде Линия к (строка 2)"},
        FaultCase{"ByteOrderMark",
                  {"\xEF\xBB\xBFЛиния 1, 1, 5, 5"},
                  "Неизвестная команда \xEF\xBB\xBFЛИНИЯ 1, 1, 5, 5 (строка 1)"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return param.param.name; });

// Both lines would cross column 30, the first on row 10 and the third on row 30; the fault between
// them leaves row 30 bare.
TEST_F(CliTest, PictureShowsTheLinesAboveTheFault) {
  const std::string script =
      WriteScript("s.txt", {"Линия 10, 10, 50, 10", "Окружность 1, 2", "Линия 10, 30, 50, 30"});
  EXPECT_EQ(RunRender({"--size", "60x40", script, PathOf("out.png")}).exit_code, 1);
  const QImage image = ReadPng(PathOf("out.png"));
  EXPECT_EQ(ColorAt(image, 30, 10), raster::clBlack);
  EXPECT_EQ(ColorAt(image, 30, 30), kFace);
}

// A line of megabytes reaches standard error as its start only, and a terminal's escape and bell
// as text.
TEST_F(CliTest, AnUnknownLineIsQuotedCutAndEscaped) {
  const std::string script = WriteScript("s.txt", {"\x1B[31m\x07" + std::string(5'000'000, 'z')});
  const ProcessResult result = RunRender({"--size", "20x20", script});
  EXPECT_EQ(result.exit_code, 1);
  // Six characters stand before the z's: escape, [, 3, 1, m and bell. An escaped one counts once
  // against the limit although it prints as four, which leaves the limit less 6 for the Z's.
  EXPECT_EQ(result.err, "Неизвестная команда \\x1B[31M\\x07" +
                            std::string(script::kQuotedLineCharacters - 6, 'Z') +
                            std::string(script::kCutMark) + " (строка 1)\n");
}

// --hints: each message, then the faulty line's hint on a line of its own, quoting the line as
// it was typed; the picture is the same as without it.
TEST_F(CliTest, HintsFollowTheirMessages) {
  const std::string script = WriteScript("s.txt", {"Линия 10, 10, 50, 10", "окружнось 30, 30, 5"});
  // Three passes also show that the hint, like the message, comes only once.
  const ProcessResult result =
      RunRender({"--size", "60x40", "--passes", "3", "--hints", script, PathOf("out.png")});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err,
            "Неизвестная команда ОКРУЖНОСЬ 30, 30, 5 (строка 2)\n"
            "Команды «окружнось» нет. Может быть, вы хотели написать Окружность?\n");
  EXPECT_EQ(ColorAt(ReadPng(PathOf("out.png")), 30, 10), raster::clBlack);
}

// Later passes stop silently before the remembered line, as repaints do after the message box.
TEST_F(CliTest, FaultIsReportedOnceOverManyPasses) {
  const std::string script = WriteScript("s.txt", {"Линия 10, 10, 50, 10", "плохо"});
  const ProcessResult result =
      RunRender({"--size", "60x40", "--passes", "3", script, PathOf("out.png")});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "Неизвестная команда ПЛОХО (строка 2)\n");
  // Each pass erases the surface first, so this line was drawn again in the third pass.
  EXPECT_EQ(ColorAt(ReadPng(PathOf("out.png")), 30, 10), raster::clBlack);
}

struct PassesCase {
  const char* name;
  std::vector<std::string> lines;
  int passes;
  int x, y;
  TGraphicsColor expected;
  friend void PrintTo(const PassesCase& c, std::ostream* os) { *os << c.name; }
};

class PassesTest : public CliTest, public ::testing::WithParamInterface<PassesCase> {};

TEST_P(PassesTest, StateCarriesOverAndEachPassStartsErased) {
  const PassesCase& c = GetParam();
  const ProcessResult result = RunRender({"--size", "120x120", "--passes", std::to_string(c.passes),
                                          WriteScript("s.txt", c.lines), PathOf("out.png")});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(ColorAt(ReadPng(PathOf("out.png")), c.x, c.y), c.expected);
}

// The first pass draws from 0, 0 through 50, 50 and leaves the current point at 100, 100. The
// second starts there on an erased surface, so only the end is marked.
const std::vector<std::string> kLineFromCurrentPoint = {"Линия к 100, 100"};
// Nothing black bounds the fill, so it spreads from 10, 10 over 60, 60. The colour is set after
// it: the first pass fills white, and red takes effect in the second.
const std::vector<std::string> kFillBeforeColour = {"Закрасить 10, 10, ЧЕРНЫЙ",
                                                    "Цвет_закраски КРАСНЫЙ"};

INSTANTIATE_TEST_SUITE_P(
    Scripts, PassesTest,
    ::testing::Values(
        PassesCase{"FirstPassDrawsFromTheCorner", kLineFromCurrentPoint, 1, 50, 50,
                   raster::clBlack},
        PassesCase{"SecondPassDrawsOnlyAtTheEnd", kLineFromCurrentPoint, 2, 50, 50, kFace},
        PassesCase{"SecondPassStillDrawsTheEnd", kLineFromCurrentPoint, 2, 100, 100,
                   raster::clBlack},
        PassesCase{"FirstFillIsWhite", kFillBeforeColour, 1, 60, 60, raster::clWhite},
        PassesCase{"LaterFillTakesTheLaterColour", kFillBeforeColour, 2, 60, 60, raster::clRed}),
    [](const ::testing::TestParamInfo<PassesCase>& param) { return param.param.name; });

// A worksheet's stages: --upto N draws what a script of the first N lines draws, with its exit
// status and message, for every N up to past the end, a faulty line among them.
TEST_F(CliTest, UptoDrawsWhatTheFirstLinesDraw) {
  std::vector<std::string> script = kPicture;
  script.insert(script.begin() + 5, "Эллипс 1, 2, 3");
  const std::string whole = WriteScript("whole.txt", script);
  for (std::size_t n = 0; n <= script.size() + 1; ++n) {
    SCOPED_TRACE("upto " + std::to_string(n));
    const std::vector<std::string> first(script.begin(),
                                         script.begin() + std::min(n, script.size()));
    const ProcessResult stopped = RunRender({"--size", "160x120", "--passes", "2", "--upto",
                                             std::to_string(n), whole, PathOf("upto.png")});
    const ProcessResult short_script =
        RunRender({"--size", "160x120", "--passes", "2", WriteScript("first.txt", first),
                   PathOf("first.png")});
    EXPECT_EQ(stopped.exit_code, short_script.exit_code);
    EXPECT_EQ(stopped.err, short_script.err);
    const QImage picture = ReadPng(PathOf("upto.png"));
    // Two null images compare equal, so an unreadable picture has to be ruled out first.
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, ReadPng(PathOf("first.png")));
  }
}

TEST_F(CliTest, ReadsTheScriptFromStandardInput) {
  // One line ends in a line feed, the next in a bare carriage return and the last in nothing, yet
  // three commands must come out.
  const std::string script =
      "Окружность 30, 30, 20\nЦвет_закраски ГОЛУБОЙ\rЗакрасить 30, 30, ЧЕРНЫЙ";
  const ProcessResult result = RunRender({"--size", "60x60", "-", PathOf("out.png")}, script);
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(SamePixels(
      ReadPng(PathOf("out.png")),
      RenderHere({"Окружность 30, 30, 20", "Цвет_закраски ГОЛУБОЙ", "Закрасить 30, 30, ЧЕРНЫЙ"}, 60,
                 60, 1, kFace)));
}

TEST_F(CliTest, WithoutOutputOnlyChecks) {
  const std::string script = WriteScript("s.txt", {"Линия 1, 1, 5, 5"});
  const std::string faulty = WriteScript("f.txt", {"Линия 1, 1, 5"});
  // The runs get an empty working folder with the scripts outside it, so a file dropped there
  // would show in isEmpty.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("work"));
  EXPECT_EQ(RunRender({script}, {}, PathOf("work")).exit_code, 0);
  const ProcessResult result = RunRender({faulty}, {}, PathOf("work"));
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "Ошибка в команде Линия (строка 1)\n");
  EXPECT_TRUE(QDir(QString::fromStdString(PathOf("work"))).isEmpty());
}

TEST_F(CliTest, ExamplesDrawWithoutAFault) {
  const QStringList examples =
      QDir(KONTURIN_EXAMPLES_DIR).entryList({"*.txt"}, QDir::Files, QDir::Name);
  // An empty or wrong folder would let the loop pass without running anything.
  ASSERT_GE(examples.size(), 2);
  for (const QString& name : examples) {
    const std::string path = QDir(KONTURIN_EXAMPLES_DIR).filePath(name).toStdString();
    const ProcessResult result = RunRender({path});
    EXPECT_EQ(result.exit_code, 0) << path << ": " << result.err;
  }
}

}  // namespace
}  // namespace konturin::testing
