#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "script/QuotedText.h"
#include "support/MemoryCap.h"
#include "support/Unprivileged.h"

namespace konturin::testing {
namespace {

using ::testing::HasSubstr;

const std::vector<std::string> kTarget = {"Прямоугольник 10, 10, 50, 40"};
// A drawn row: its match, the target's one part drawn and an empty hint.
const std::string kMatchRow = "\tdrawn\tсовпадение 100,0 %\t1/1\t\n";
// Long enough for a run that works, short enough that one that waits for ever fails soon.
constexpr unsigned kDeadlineSeconds = 120;

class CompareFaultsTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    WriteScript("target.txt", kTarget);
    WriteScript("match.txt", kTarget);
  }
  void TearDown() override {
    if (socket_ >= 0) ::close(socket_);
  }

  // `program`: konturin-render, or a copy of it (RunProgramLimited).
  ProcessResult Compare(const std::vector<std::string>& arguments, const ChildLimits& limits = {},
                        const std::string& program = KONTURIN_RENDER) {
    std::vector<std::string> all = {"--size", "60x50", "--compare", "target.txt"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    ChildLimits bounded = limits;
    bounded.deadline_seconds = kDeadlineSeconds;
    return RunProgramLimited(program, all, bounded, {}, dir_.path().toStdString());
  }

  // A socket bound to a name in the folder, open while the test runs.
  void BindSocket(const std::string& name) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = PathOf(name);
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }

  int socket_ = -1;
};

// A pipe with no writer would hold the run for ever, and a device would feed it without end:
// each is refused in its own row before a byte is read, and the scripts after it are drawn.
TEST_F(CompareFaultsTest, APipeASocketAndADeviceAreRefusedAndTheRunGoesOn) {
  ASSERT_EQ(::mkfifo(PathOf("pipe.txt").c_str(), 0600), 0);
  BindSocket("socket.txt");
  const ProcessResult result =
      Compare({"pipe.txt", "socket.txt", "/dev/zero", "match.txt", "--jobs", "1"});
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_EQ(result.out,
            "pipe.txt\tcannot read: it is a named pipe, not a file\t-\t-\t-\n"
            "socket.txt\tcannot read: it is a socket, not a file\t-\t-\t-\n"
            "/dev/zero\tcannot read: it is a device, not a file\t-\t-\t-\n"
            "match.txt" +
                kMatchRow);
}

struct MemoryCase {
  const char* name;
  std::vector<std::string> options;
  // How many pictures of a gibibyte fit under the cap: the target's, its parts' (a label a
  // pixel, as large again) and, with difference pictures, each script's own, so that the
  // allocation after them fails.
  unsigned long long pictures_that_fit;
  friend void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.name; }
};

class CompareMemoryTest : public CompareFaultsTest,
                          public ::testing::WithParamInterface<MemoryCase> {};

// A row whose picture cannot be allocated says so, and the next script on the same thread
// allocates again instead of drawing into a picture that has a size but no pixels.
TEST_P(CompareMemoryTest, AnOutOfMemoryRowIsReportedAndTheRunGoesOn) {
  if (!MemoryCapsWork()) GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  constexpr unsigned long long kPicture = 16384ull * 16384ull * 4ull;
  std::vector<std::string> arguments = {"--size", "16384x16384", "--jobs",
                                        "1",      "--compare",   "target.txt"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  for (const char* script : {"match.txt", "target.txt", "match.txt"}) arguments.push_back(script);
  const ChildLimits limits{.address_space = GetParam().pictures_that_fit * kPicture + kPicture / 2,
                           .deadline_seconds = kDeadlineSeconds};
  const ProcessResult result = RunRenderLimited(arguments, limits, {}, dir_.path().toStdString());
  // The match, the parts, the difference picture when asked for, and the hint: none for an
  // unread row.
  const std::string dash = GetParam().options.empty() ? "-\t-\t-" : "-\t-\t-\t-";
  EXPECT_EQ(result.exit_code, 1) << result.err;
  EXPECT_EQ(result.out, "match.txt\tcannot read: out of memory\t" + dash +
                            "\n"
                            "target.txt\tcannot read: out of memory\t" +
                            dash +
                            "\n"
                            "match.txt\tcannot read: out of memory\t" +
                            dash + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CompareMemoryTest,
    ::testing::Values(MemoryCase{"ThePicture", {}, 2},
                      MemoryCase{"TheDifferencePicture", {"--diff-dir", "diff"}, 3}),
    [](const ::testing::TestParamInfo<MemoryCase>& param) { return param.param.name; });

// A pupil's file named like a formula stays text in a spreadsheet: the cell gets a leading
// apostrophe; a sign anywhere else in a name is left alone.
TEST_F(CompareFaultsTest, CsvCellsThatWouldRunAsFormulasAreMadeInert) {
  const std::vector<std::string> names = {"=HYPERLINK(\"http:x\",\"y\").txt", "+1.txt", "-1.txt",
                                          "@SUM(A1).txt", "a=b.txt"};
  std::vector<std::string> arguments = {"--csv", "--"};
  for (const std::string& name : names) {
    WriteScript(name, kTarget);
    arguments.push_back(name);
  }
  const ProcessResult result = Compare(arguments);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const std::string row_end = ",drawn,,\"совпадение 100,0 %\",100.0,no,1,1,,\r\n";
  EXPECT_EQ(result.out,
            "file,outcome,message,match,percent,common_area_only,parts_drawn,parts_total,"
            "difference,hint\r\n"
            "\"'=HYPERLINK(\"\"http:x\"\",\"\"y\"\").txt\"" +
                row_end + "'+1.txt" + row_end + "'-1.txt" + row_end + "'@SUM(A1).txt" + row_end +
                "a=b.txt" + row_end);
}

// A faulty line of megabytes, with a terminal's escape and bell in it, reaches the table and
// the CSV cut and with its control characters shown as escapes.
TEST_F(CompareFaultsTest, AHugeFaultyLineIsQuotedCutInEveryRow) {
  WriteScript("huge.txt", {"\x1B]0;x\x07" + std::string(3'000'000, 'z')});
  const std::string quoted = "Неизвестная команда \\x1B]0;X\\x07" +
                             std::string(script::kQuotedLineCharacters - 6, 'Z') +
                             std::string(script::kCutMark) + " (строка 1)";
  const ProcessResult table = Compare({"huge.txt", "huge.txt", "huge.txt"});
  EXPECT_EQ(table.exit_code, 1);
  EXPECT_THAT(table.out, HasSubstr("huge.txt\t" + quoted + "\t"));
  EXPECT_LT(table.out.size(), 3 * 2 * quoted.size());
  const ProcessResult csv = Compare({"--csv", "huge.txt"});
  EXPECT_THAT(csv.out, HasSubstr("huge.txt,faulty," + quoted + ","));
  EXPECT_EQ(csv.out.find('\x1B'), std::string::npos);
}

// The folder exists and is a folder, but this user may not write into it: the run stops before
// a script is drawn, as for a folder that cannot be made. Run as an unprivileged user, since
// root may write anywhere.
TEST_F(CompareFaultsTest, AReadOnlyDifferenceFolderStopsTheRunWithTwo) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("diff"));
  ASSERT_EQ(::chmod(dir_.path().toUtf8().constData(), 0755), 0);
  ASSERT_EQ(::chmod(PathOf("diff").c_str(), 0555), 0);
  for (const char* name : {"target.txt", "match.txt"}) {
    ASSERT_EQ(::chmod(PathOf(name).c_str(), 0644), 0);
  }
  // The build folder may be root's alone (a clone in a private temporary folder): the user runs
  // a copy of the program from the test's own folder.
  const std::string program = PathOf("konturin-render");
  ASSERT_TRUE(QFile::copy(QStringLiteral(KONTURIN_RENDER), QString::fromStdString(program)));
  ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
  const ChildResult result = RunUnprivileged([&] {
    EXPECT_NE(::access(PathOf("diff").c_str(), W_OK), 0) << "the folder is writable";
    const ProcessResult run = Compare({"--diff-dir", "diff", "match.txt"}, {}, program);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "konturin-render: cannot write difference pictures into 'diff': Permission denied\n");
    return !::testing::Test::HasFailure();
  });
  EXPECT_EQ(result, ChildResult::True);
}

// A PNG target's failure says libpng's reason, and its warnings (a chunk with a bad CRC, a
// colour profile libpng dislikes) print nothing: the picture is still what the file shows.
TEST_F(CompareFaultsTest, APngTargetSaysWhyItFailsAndPrintsNoWarnings) {
  ASSERT_EQ(RunRender({"--size", "60x50", PathOf("target.txt"), PathOf("good.png")}).exit_code, 0);
  QFile good_file(QString::fromStdString(PathOf("good.png")));
  ASSERT_TRUE(good_file.open(QIODevice::ReadOnly));
  const QByteArray good = good_file.readAll();
  const qsizetype data = good.indexOf("IDAT") - 4;
  ASSERT_GT(data, 0);
  // A text chunk whose CRC is wrong, and an sRGB chunk with an intent that does not exist.
  const QByteArray odd_chunks = QByteArray("\0\0\0\3tEXtk\0v\0\0\0\1", 15) +
                                QByteArray("\0\0\0\1sRGB\x09\x5D\x4C\x2B\x4E", 13);
  QFile warned(QString::fromStdString(PathOf("warned.png")));
  ASSERT_TRUE(warned.open(QIODevice::WriteOnly));
  warned.write(good.left(data) + odd_chunks + good.mid(data));
  warned.close();
  QFile cut(QString::fromStdString(PathOf("cut.png")));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(good.left(good.size() - 20));
  cut.close();

  const ProcessResult taken = RunRender({"--size", "60x50", "--compare", "warned.png", "match.txt"},
                                        {}, dir_.path().toStdString());
  EXPECT_EQ(taken.exit_code, 0);
  EXPECT_EQ(taken.out, "match.txt" + kMatchRow);
  EXPECT_EQ(taken.err, "");
  const ProcessResult refused = RunRender({"--size", "60x50", "--compare", "cut.png", "match.txt"},
                                          {}, dir_.path().toStdString());
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_EQ(refused.err,
            "konturin-render: cannot use target 'cut.png': the PNG picture cannot be decoded: the "
            "file ends too early\n");
}

}  // namespace
}  // namespace konturin::testing
