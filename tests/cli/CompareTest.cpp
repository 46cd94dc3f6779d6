#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "document/TaskFile.h"
#include "raster/DifferencePicture.h"
#include "raster/PictureMatch.h"
#include "script/MatchText.h"

namespace konturin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr raster::TGraphicsColor kFace = 0xEFEFEF;
const std::vector<std::string> kSize = {"--size", "60x50"};
const std::vector<std::string> kTarget = {"Прямоугольник 10, 10, 50, 40"};
const std::vector<std::string> kNear = {"Прямоугольник 10, 10, 50, 44"};
// Draws the target, then stops at a faulty line: a faulty script fails however well it matches.
const std::vector<std::string> kFaulty = {"Прямоугольник 10, 10, 50, 40", "Эллипс 1, 2"};
const std::string kFaultyHint =
    "Эллипсу нужны четыре числа: X1, Y1, X2, Y2 — углы его рамки, а здесь только два числа. "
    "Допишите недостающие.";

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CompareTest : public CliTest {
 protected:
  // The near script's match, worked out here from the two pictures.
  static raster::PictureMatch NearMatch() {
    return raster::MatchPictures(RenderHere(kNear, 60, 50, 1, kFace),
                                 RenderHere(kTarget, 60, 50, 1, kFace), kFace);
  }
  static std::string NearLabel() { return script::PixelMatchText(NearMatch()); }

  void SetUp() override {
    CliTest::SetUp();
    WriteScript("target.txt", kTarget);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  }

  // Scripts of every kind, each kind several times, so that the threads finish them out of
  // order: the unreadable folder at once, the drawn ones later. Returns their names in order.
  std::vector<std::string> MixedScripts() {
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      names.push_back(WriteScript("near" + n + ".txt", kNear).substr(dir_.path().size() + 1));
      names.push_back("folder");
      names.push_back(WriteScript("faulty" + n + ".txt", kFaulty).substr(dir_.path().size() + 1));
      names.push_back(WriteScript("match" + n + ".txt", kTarget).substr(dir_.path().size() + 1));
    }
    return names;
  }

  static std::string ExpectedRow(const std::string& name) {
    if (name == "folder") return "folder\tcannot read: it is a folder\t-\t-\t-\n";
    if (name.starts_with("near")) return name + "\tdrawn\t" + NearLabel() + "\t1/1\t\n";
    if (name.starts_with("faulty")) {
      return name + "\tОшибка в команде Эллипс (строка 2)\tсовпадение 100,0 %\t1/1\t" +
             kFaultyHint + "\n";
    }
    return name + "\tdrawn\tсовпадение 100,0 %\t1/1\t\n";
  }
};

// Rows in the order of the arguments, whatever the number of threads, and one script's fault
// or unreadable file never stops the others.
TEST_F(CompareTest, RowsComeInArgumentOrderWithAnyNumberOfJobs) {
  const std::vector<std::string> scripts = MixedScripts();
  std::string expected;
  for (const std::string& name : scripts) expected += ExpectedRow(name);
  for (const std::vector<std::string>& jobs :
       std::vector<std::vector<std::string>>{{"--jobs", "1"}, {"--jobs", "4"}, {"--jobs=16"}, {}}) {
    SCOPED_TRACE(jobs.empty() ? "default jobs" : jobs.back());
    const std::vector<std::string> arguments =
        Joined(Joined(Joined(kSize, jobs), {"--compare", "target.txt"}), scripts);
    const ProcessResult result = RunRender(arguments, {}, dir_.path().toStdString());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, expected);
    // No progress where standard error is no terminal; the faults counted by kind.
    EXPECT_EQ(result.err, "4 работы: не хватает чисел в команде Эллипс\n");
  }
}

struct StatusCase {
  const char* name;
  std::vector<std::string> scripts;
  int exit_code;
  friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
};

class CompareStatusTest : public CompareTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CompareStatusTest, ZeroOnlyWhenEveryScriptMatchesExactly) {
  WriteScript("match.txt", kTarget);
  WriteScript("near.txt", kNear);
  WriteScript("faulty.txt", kFaulty);
  const ProcessResult result =
      RunRender(Joined(Joined(kSize, {"--compare", "target.txt"}), GetParam().scripts), {},
                dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, GetParam().exit_code) << result.out << result.err;
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, CompareStatusTest,
    ::testing::Values(StatusCase{"AllMatch", {"match.txt", "target.txt"}, 0},
                      StatusCase{"OneNear", {"match.txt", "near.txt"}, 1},
                      StatusCase{"OneFaulty", {"faulty.txt", "match.txt"}, 1},
                      StatusCase{"OneUnreadable", {"match.txt", "folder"}, 1},
                      StatusCase{"OneMissing", {"match.txt", "nowhere.txt"}, 1}),
    [](const ::testing::TestParamInfo<StatusCase>& param) { return param.param.name; });

TEST_F(CompareTest, CsvQuotesNamesWithCommasAndQuotes) {
  WriteScript("a,\"b\".txt", kTarget);
  WriteScript("near.txt", kNear);
  const ProcessResult result = RunRender(
      Joined(kSize, {"--csv", "--compare", "target.txt", "a,\"b\".txt", "near.txt", "folder"}), {},
      dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 1);
  const std::int64_t tenths = NearMatch().Tenths();
  ASSERT_LT(tenths, 1000);
  const std::string percent = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  EXPECT_EQ(
      result.out,
      "file,outcome,message,match,percent,common_area_only,parts_drawn,parts_total,difference,"
      "hint\r\n"
      "\"a,\"\"b\"\".txt\",drawn,,\"совпадение 100,0 %\",100.0,no,1,1,,\r\n"
      "near.txt,drawn,,\"" +
          NearLabel() + "\"," + percent +
          ",no,1,1,,\r\n"
          "folder,unreadable,it is a folder,,,,,,,\r\n");
}

// The parts column counts the target's parts each picture draws, a faulty script's of what it
// drew above the faulty line, and the CSV gives the two numbers apart.
TEST_F(CompareTest, ThePartsColumnCountsTheTargetsPartsDrawn) {
  const std::vector<std::string> frame_and_ring = {"Прямоугольник 10, 10, 50, 40",
                                                   "Окружность 30, 25, 6"};
  WriteScript("two.txt", frame_and_ring);
  WriteScript("ring_missing.txt", kTarget);
  WriteScript("ring_faulty.txt", kFaulty);
  WriteScript("ring_moved.txt", {"Прямоугольник 10, 10, 50, 40", "Окружность 36, 25, 6"});
  const std::vector<std::string> scripts = {"two.txt", "ring_missing.txt", "ring_faulty.txt",
                                            "ring_moved.txt"};
  const ProcessResult text = RunRender(Joined(Joined(kSize, {"--compare", "two.txt"}), scripts), {},
                                       dir_.path().toStdString());
  const std::vector<std::string> parts = {"2/2", "1/2", "1/2", "1/2"};
  const QStringList rows = QString::fromStdString(text.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 4) << text.out;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].split('\t').at(3).toStdString(), parts[static_cast<std::size_t>(i)])
        << rows[i].toStdString();
  }
  const ProcessResult csv =
      RunRender(Joined(kSize, {"--csv", "--compare", "two.txt", "two.txt", "ring_missing.txt"}), {},
                dir_.path().toStdString());
  EXPECT_THAT(csv.out, HasSubstr("two.txt,drawn,,\"совпадение 100,0 %\",100.0,no,2,2,,\r\n"));
  EXPECT_THAT(csv.out, HasSubstr("ring_missing.txt,drawn,,\""));
  EXPECT_THAT(csv.out, HasSubstr(",no,1,2,,\r\n"));
}

// Each faulty script's hint in its row and in the CSV's hint column; the faults of the class
// counted by kind on standard error, the commonest first.
TEST_F(CompareTest, HintsInTheRowsAndTheFaultsCountedByKind) {
  WriteScript("comma1.txt", {"Окружность 30 30, 10"});
  WriteScript("comma2.txt", {"Окружность 30 30, 10"});
  WriteScript("colour.txt", {"Цвет_рисования КРАСНЫ", "Прямоугольник 10, 10, 50, 40"});
  const std::vector<std::string> scripts = {"comma1.txt", "colour.txt", "target.txt", "comma2.txt"};
  const std::string comma = "Между 30 и 30 нет запятой. Числа разделяются запятыми: 30, 30.";
  const std::string colour = "Цвета «КРАСНЫ» нет. Может быть, вы хотели написать КРАСНЫЙ?";
  const std::string summary =
      "2 работы: пропущена запятая в команде Окружность\n"
      "1 работа: ошибка в цвете в команде Цвет_рисования\n";

  const ProcessResult text = RunRender(Joined(Joined(kSize, {"--compare", "target.txt"}), scripts),
                                       {}, dir_.path().toStdString());
  EXPECT_EQ(text.exit_code, 1);
  EXPECT_EQ(text.out,
            "comma1.txt\tОшибка в команде Окружность (строка 1)\tсовпадение 0,0 %\t0/1\t" + comma +
                "\n"
                "colour.txt\tОшибка в команде Цвет_рисования (строка 1)\tсовпадение 0,0 %\t0/1\t" +
                colour +
                "\n"
                "target.txt\tdrawn\tсовпадение 100,0 %\t1/1\t\n"
                "comma2.txt\tОшибка в команде Окружность (строка 1)\tсовпадение 0,0 %\t0/1\t" +
                comma + "\n");
  EXPECT_EQ(text.err, summary);

  const ProcessResult csv = RunRender(
      Joined(Joined(kSize, {"--csv", "--compare", "target.txt"}), {"colour.txt", "target.txt"}), {},
      dir_.path().toStdString());
  EXPECT_THAT(csv.out, HasSubstr(",no,0,1,,\"" + colour + "\"\r\n"));
  EXPECT_THAT(csv.out, HasSubstr("target.txt,drawn,,\"совпадение 100,0 %\",100.0,no,1,1,,\r\n"));
  // One faulty script has nothing to count.
  EXPECT_EQ(csv.err, "");
}

// Each script's difference picture, named after it; a second x.txt from another folder gets a
// name of its own, and a row whose picture could not be written says why and fails the run.
TEST_F(CompareTest, DifferencePicturesOnePerScript) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath("a"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("b"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("diff/blocked.diff.png"));
  WriteScript("a/x.txt", kNear);
  WriteScript("b/x.txt", kTarget);
  WriteScript("blocked.txt", kTarget);
  const ProcessResult result =
      RunRender(Joined(kSize, {"--compare", "target.txt", "--diff-dir", "diff", "a/x.txt",
                               "b/x.txt", "folder", "blocked.txt"}),
                {}, dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "a/x.txt\tdrawn\t" + NearLabel() +
                            "\t1/1\tdiff/x.diff.png\t\n"
                            "b/x.txt\tdrawn\tсовпадение 100,0 %\t1/1\tdiff/x (2).diff.png\t\n"
                            "folder\tcannot read: it is a folder\t-\t-\t-\t-\n"
                            "blocked.txt\tdrawn\tсовпадение 100,0 %\t1/1\tcannot write "
                            "'diff/blocked.diff.png': it is a folder\t\n");
  const raster::Surface target = RenderHere(kTarget, 60, 50, 1, kFace);
  EXPECT_TRUE(
      SamePixels(ReadPng(PathOf("diff/x.diff.png")),
                 raster::DifferencePicture(RenderHere(kNear, 60, 50, 1, kFace), target, kFace)));
  EXPECT_TRUE(SamePixels(ReadPng(PathOf("diff/x (2).diff.png")),
                         raster::DifferencePicture(target, target, kFace)));
  EXPECT_EQ(QDir(QString::fromStdString(PathOf("diff")))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"blocked.diff.png", "x (2).diff.png", "x.diff.png"}));
}

// A name made from a script's file name stays one plain name inside the folder: no hidden
// file, no control character; the row shows the tab in the name as a blank.
TEST_F(CompareTest, DifferenceNamesAreMadeSafe) {
  WriteScript(".hidden.txt", kTarget);
  WriteScript("tab\there.txt", kTarget);
  const ProcessResult result =
      RunRender(Joined(kSize, {"--compare", "target.txt", "--diff-dir", "new/diff", ".hidden.txt",
                               "tab\there.txt", "-"}),
                "Прямоугольник 10, 10, 50, 40", dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out,
            ".hidden.txt\tdrawn\tсовпадение 100,0 %\t1/1\tnew/diff/_hidden.diff.png\t\n"
            "tab here.txt\tdrawn\tсовпадение 100,0 %\t1/1\tnew/diff/tab_here.diff.png\t\n"
            "-\tdrawn\tсовпадение 100,0 %\t1/1\tnew/diff/standard-input.diff.png\t\n");
  EXPECT_EQ(QDir(QString::fromStdString(PathOf("new/diff")))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"_hidden.diff.png", "standard-input.diff.png", "tab_here.diff.png"}));
}

// A picture of another size is compared where both have pixels, and the row says so; the run
// fails even though that part is equal, as the pictures are not the same.
TEST_F(CompareTest, APngTargetOfAnotherSizeComparesTheCommonPart) {
  ASSERT_EQ(RunRender({"--size", "50x45", PathOf("target.txt"), PathOf("target.png")}).exit_code,
            0);
  const ProcessResult result = RunRender(Joined(kSize, {"--compare", "target.png", "target.txt"}),
                                         {}, dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "target.txt\tdrawn\tсовпадение 100,0 % (общая часть)\t1/1\t\n");
}

TEST_F(CompareTest, APngTargetOfTheSameSizeMatches) {
  ASSERT_EQ(
      RunRender(Joined(kSize, {"--zoom", "2", PathOf("target.txt"), PathOf("t.png")})).exit_code,
      0);
  const ProcessResult result =
      RunRender(Joined(kSize, {"--zoom", "2", "--compare", "t.png", "target.txt", "near.txt"}), {},
                dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_THAT(result.out, StartsWith("target.txt\tdrawn\tсовпадение 100,0 %\t1/1\t\n"));
}

// A picture saved from a sheet of another size: without --size every script is drawn at the
// picture's size, so the same script matches it whole, at any zoom; a script target has no size
// of its own and is drawn at the default.
TEST_F(CompareTest, ScriptsAreDrawnAtAPngTargetsSizeUnlessASizeIsGiven) {
  WriteScript("wide.txt",
              {"Линия 0, 600, 817, 680", "Цвет_закраски СИНИЙ", "Закрасить 800, 670, ЧЕРНЫЙ"});
  for (const std::string zoom : {"1", "3"}) {
    const std::string size = zoom == "1" ? "818x683" : "2454x2049";
    ASSERT_EQ(RunRender({"--size", size, "--zoom", zoom, PathOf("wide.txt"), PathOf("wide.png")})
                  .exit_code,
              0);
    const ProcessResult drawn = RunRender({"--zoom", zoom, "--compare", "wide.png", "wide.txt"}, {},
                                          dir_.path().toStdString());
    EXPECT_EQ(drawn.exit_code, 0) << drawn.err;
    EXPECT_EQ(drawn.out, "wide.txt\tdrawn\tсовпадение 100,0 %\t2/2\t\n") << "zoom " << zoom;
  }
  const ProcessResult sized = RunRender({"--size", "543x441", "--compare", "wide.png", "wide.txt"},
                                        {}, dir_.path().toStdString());
  EXPECT_THAT(sized.out, HasSubstr("(общая часть)"));
  const ProcessResult script_target =
      RunRender({"--compare", "wide.txt", "wide.txt"}, {}, dir_.path().toStdString());
  // Drawn on the default sheet, the script leaves it all background: no part to count.
  EXPECT_EQ(script_target.out, "wide.txt\tdrawn\tсовпадение 100,0 %\t0/0\t\n");
}

// A task file is a PNG with the task's text in it: taken as the target, the task's picture sets
// the size the scripts are drawn at.
TEST_F(CompareTest, ATaskFileIsATargetOfItsOwnSize) {
  WriteScript("wide.txt", {"Линия 0, 600, 817, 680"});
  ASSERT_EQ(RunRender({"--size", "818x683", PathOf("wide.txt"), PathOf("wide.png")}).exit_code, 0);
  QFile picture(QString::fromStdString(PathOf("wide.png")));
  ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
  const QByteArray png = picture.readAll();
  const auto task = document::WithTask(std::string(png.constData(), png.size()),
                                       {"Проведи линию через весь лист.", "", false});
  ASSERT_TRUE(task.has_value());
  QFile file(QString::fromStdString(PathOf("задание.png")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(task->data(), static_cast<qint64>(task->size()));
  file.close();
  const ProcessResult result =
      RunRender({"--compare", "задание.png", "wide.txt"}, {}, dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "wide.txt\tdrawn\tсовпадение 100,0 %\t1/1\t\n");
}

TEST_F(CompareTest, TheTargetMayComeFromStandardInput) {
  const ProcessResult result = RunRender(Joined(kSize, {"--compare", "-", "target.txt"}),
                                         "Прямоугольник 10, 10, 50, 40", dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "target.txt\tdrawn\tсовпадение 100,0 %\t1/1\t\n");
}

TEST_F(CompareTest, AnUnusableTargetStopsTheRunWithTwo) {
  WriteScript("faulty.txt", kFaulty);
  WriteScript("text.png", kTarget);
  const struct {
    const char* target;
    const char* why;
  } cases[] = {
      {"nowhere.png", "cannot use target 'nowhere.png': No such file or directory"},
      {"folder", "cannot use target 'folder': it is a folder"},
      {"/dev/zero", "cannot use target '/dev/zero': it is a device, not a file"},
      {"text.png", "cannot use target 'text.png': it is not a PNG picture"},
      {"faulty.txt",
       "cannot use target 'faulty.txt': its script has a faulty line: Ошибка в команде Эллипс "
       "(строка 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const ProcessResult result = RunRender(
        {"--compare", c.target, "--diff-dir", "diff", "target.txt"}, {}, dir_.path().toStdString());
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string("konturin-render: ") + c.why + "\n");
    EXPECT_FALSE(Exists(PathOf("diff")));
  }
}

TEST_F(CompareTest, ADifferenceFolderThatIsAFileStopsTheRunWithTwo) {
  const ProcessResult result =
      RunRender({"--compare", "target.txt", "--diff-dir", "target.txt", "target.txt"}, {},
                dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "konturin-render: cannot write difference pictures into 'target.txt': it is not a "
            "folder\n");
}

// On a terminal, standard error counts the scripts done while the run goes on, and the line is
// gone when it ends; the rows stay on standard output alone.
TEST_F(CompareTest, ATerminalShowsTheProgress) {
  std::vector<std::string> arguments = {"--jobs", "1", "--compare", "house.txt"};
  const std::string house = std::string(KONTURIN_EXAMPLES_DIR) + "/house.txt";
  ASSERT_TRUE(
      QFile::copy(QString::fromStdString(house), QString::fromStdString(PathOf("house.txt"))));
  std::string expected;
  for (int i = 0; i < 40; ++i) {
    arguments.push_back("house.txt");
    expected += "house.txt\tdrawn\tсовпадение 100,0 %\t26/26\t\n";
  }
  const ProcessResult result = RunRenderOnTerminal(arguments, dir_.path().toStdString());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, expected);
  EXPECT_THAT(result.err,
              ::testing::MatchesRegex("(\rkonturin-render: compared [0-9]+ of 40\x1B\\[K)+"
                                      "\r\x1B\\[K"));
}

}  // namespace
}  // namespace konturin::testing
