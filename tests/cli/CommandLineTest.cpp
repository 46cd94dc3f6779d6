/*
 * Runs konturin-render as a child process with unusual command lines and files, and checks the
 * exit status, both output streams and what is left on disk. Status 0 is expected for help and
 * version, 1 for a script with a faulty line, and 2 when arguments are refused or a file cannot be
 * read or written. Wrong arguments go through one parameterized test fed by a table; the other
 * tests prepare their own files in the fixture's temporary folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <thread>

#include "CliFixture.h"

namespace konturin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST_F(CliTest, HelpPrintsUsage) {
  const ProcessResult result = RunRender({"--help"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.out, StartsWith("Usage: konturin-render [OPTIONS] SCRIPT [OUTPUT.png]"));
  EXPECT_THAT(result.out, HasSubstr("--passes"));
  EXPECT_THAT(result.out, HasSubstr("--upto"));
  // Options are looked for together with their value names, so renaming DIR or N in the usage text
  // fails here too.
  for (const char* option :
       {"--compare TARGET", "--csv", "--diff-dir DIR", "--jobs N", "--hints"}) {
    EXPECT_THAT(result.out, HasSubstr(option));
  }
  // The columns, and what the difference pictures' colours mean.
  EXPECT_THAT(result.out, HasSubstr("FILE  OUTCOME  MATCH  PARTS  [DIFFERENCE]  HINT"));
  for (const char* legend : {"orange  missing", "azure   extra", "rose    another colour"}) {
    EXPECT_THAT(result.out, HasSubstr(legend));
  }
  EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, VersionPrintsTheProgramVersion) {
  const ProcessResult result = RunRender({"--version"});
  EXPECT_EQ(result.exit_code, 0);
  // The whole output is compared, so this text has to change together with the program's version.
  EXPECT_EQ(result.out, "konturin-render 1.1.0.0\n");
}

// One refused command line. SCRIPT and OUTPUT in the options are placeholders that the test
// replaces with real paths, so a case decides where they stand, repeats them or leaves them out.
// The message is only a part of the expected error text, usually the quoted value that was
// refused.
struct UsageCase {
  const char* name;
  std::vector<std::string> options;  // the script and the output follow them
  const char* message;
  // Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
  friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class UsageErrorTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrorTest, ExitsWithTwoAndWritesNothing) {
  const std::string script = WriteScript("s.txt", {"Линия 1, 1, 5, 5"});
  const std::string output = PathOf("out.png");
  std::vector<std::string> arguments = GetParam().options;
  // Only an argument that is exactly a placeholder is replaced, in a copy, as GetParam() is const.
  // {"--compare", "SCRIPT", "--jobs", "0", "SCRIPT"} thus gets the same path twice, while
  // "--zoom=11" passes through unchanged.
  for (std::string& argument : arguments) {
    if (argument == "SCRIPT") argument = script;
    if (argument == "OUTPUT") argument = output;
  }
  const ProcessResult result = RunRender(arguments);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(result.err, StartsWith("konturin-render: "));
  EXPECT_THAT(result.err, HasSubstr(GetParam().message));
  // The script itself is valid, so a picture here would mean that drawing began before the
  // arguments were refused.
  EXPECT_FALSE(Exists(output));
}

// Numbers are tried at zero, with a sign, as a fraction and beyond the range: a side of 16385 is
// refused although 16384 is accepted. In UptoNegative the "-1" must be taken as the value of
// --upto, not as another option. In CompareWithoutScripts --compare takes the only path as its
// target, which leaves no script. The lambda makes the names the test suffixes, so they must be
// unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrorTest,
    ::testing::Values(
        UsageCase{"NoScript", {}, "no script given"},
        UsageCase{"TooManyArguments", {"SCRIPT", "OUTPUT", "third"}, "too many arguments"},
        UsageCase{"UnknownOption", {"--frobnicate", "SCRIPT", "OUTPUT"}, "'--frobnicate'"},
        UsageCase{"MissingValue", {"SCRIPT", "OUTPUT", "--zoom"}, "needs a value"},
        UsageCase{"ZoomZero", {"--zoom", "0", "SCRIPT", "OUTPUT"}, "'0' for '--zoom'"},
        UsageCase{"UptoNegative", {"--upto", "-1", "SCRIPT", "OUTPUT"}, "'-1' for '--upto'"},
        UsageCase{"ZoomEleven", {"--zoom=11", "SCRIPT", "OUTPUT"}, "'11'"},
        UsageCase{"ZoomNotANumber", {"--zoom", "2.5", "SCRIPT", "OUTPUT"}, "'2.5'"},
        UsageCase{"ZoomSigned", {"--zoom", "+2", "SCRIPT", "OUTPUT"}, "'+2'"},
        UsageCase{"SizeZero", {"--size", "0x0", "SCRIPT", "OUTPUT"}, "'0x0'"},
        UsageCase{"SizeTooWide", {"--size", "16385x10", "SCRIPT", "OUTPUT"}, "'16385x10'"},
        UsageCase{"SizeOneNumber", {"--size", "100", "SCRIPT", "OUTPUT"}, "'100'"},
        UsageCase{"SizeNegative", {"--size", "10x-5", "SCRIPT", "OUTPUT"}, "'10x-5'"},
        UsageCase{"SizeHuge", {"--size", "99999999999x10", "SCRIPT", "OUTPUT"}, "'99999999999x10'"},
        UsageCase{"PassesZero", {"--passes", "0", "SCRIPT", "OUTPUT"}, "'--passes'"},
        UsageCase{"BackgroundShort", {"--background", "EFEFE", "SCRIPT", "OUTPUT"}, "'EFEFE'"},
        UsageCase{"BackgroundNotHex", {"--background", "GG0000", "SCRIPT", "OUTPUT"}, "'GG0000'"},
        UsageCase{"BackgroundPrefixed", {"--background", "0xEFEF", "SCRIPT", "OUTPUT"}, "'0xEFEF'"},
        UsageCase{"CsvAlone", {"--csv", "SCRIPT", "OUTPUT"}, "'--csv' needs --compare"},
        UsageCase{"DiffDirAlone", {"--diff-dir", "d", "SCRIPT"}, "'--diff-dir' needs --compare"},
        UsageCase{"JobsAlone", {"--jobs", "2", "SCRIPT"}, "'--jobs' needs --compare"},
        UsageCase{"CsvWithAValue", {"--csv=yes", "--compare", "SCRIPT", "SCRIPT"}, "no value"},
        UsageCase{"HintsWithAValue", {"--hints=yes", "SCRIPT"}, "'--hints' takes no value"},
        UsageCase{"CompareWithoutScripts", {"--compare", "SCRIPT"}, "no script given"},
        UsageCase{"CompareWithPasses",
                  {"--compare", "SCRIPT", "--passes", "2", "SCRIPT"},
                  "'--passes' cannot be used with --compare"},
        UsageCase{"CompareWithUpto",
                  {"--compare", "SCRIPT", "--upto", "2", "SCRIPT"},
                  "'--upto' cannot be used with --compare"},
        UsageCase{"JobsZero", {"--compare", "SCRIPT", "--jobs", "0", "SCRIPT"}, "'0' for '--jobs'"},
        UsageCase{"JobsTooMany",
                  {"--compare", "SCRIPT", "--jobs", "257", "SCRIPT"},
                  "'257' for '--jobs'"},
        UsageCase{
            "StandardInputTwice", {"--compare", "-", "SCRIPT", "-"}, "standard input given twice"},
        UsageCase{"CompareEmptyTarget", {"--compare=", "SCRIPT"}, "'' for '--compare'"}),
    [](const ::testing::TestParamInfo<UsageCase>& param) { return param.param.name; });

// A device would feed the reader without end; a named pipe is read, as standard input is.
TEST_F(CliTest, AFolderOrADeviceIsNoScript) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  const struct {
    std::string path;
    std::string why;
  } cases[] = {{PathOf("folder"), "it is a folder"}, {"/dev/zero", "it is a device, not a file"}};
  for (const auto& odd : cases) {
    const ProcessResult result = RunRender({odd.path, PathOf("out.png")});
    EXPECT_EQ(result.exit_code, 2) << odd.path;
    // The reason must follow the path directly, so a general read error would not pass.
    EXPECT_THAT(result.err, HasSubstr("cannot read script '" + odd.path + "': " + odd.why));
    EXPECT_FALSE(Exists(PathOf("out.png")));
  }
}

TEST_F(CliTest, ANamedPipeIsRead) {
  const std::string fifo = PathOf("fifo.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own thread
  // while this one runs the program.
  std::thread writer([&] {
    std::FILE* end = std::fopen(fifo.c_str(), "w");
    if (end == nullptr) return;
    std::fputs("Линия 1, 1, 5", end);
    std::fclose(end);
  });
  const ProcessResult result = RunRender({fifo});
  // The thread uses `fifo` by reference and must be joined before the test returns; destroying a
  // joinable std::thread ends the process.
  writer.join();
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "Ошибка в команде Линия (строка 1)\n");
}

TEST_F(CliTest, MissingScriptIsNamed) {
  const std::string output = PathOf("out.png");
  const ProcessResult result = RunRender({PathOf("nowhere.txt"), output});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_THAT(result.err, HasSubstr("cannot read script '" + PathOf("nowhere.txt") + "'"));
  EXPECT_FALSE(Exists(output));
}

TEST_F(CliTest, UnwritableOutputIsNamed) {
  const std::string script = WriteScript("s.txt", {"Линия 1, 1, 5, 5"});
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
  // Two ways to fail: the parent folder does not exist, or the output name is itself a folder.
  for (const std::string& output : {PathOf("missing/out.png"), PathOf("folder")}) {
    const ProcessResult result = RunRender({script, output});
    EXPECT_EQ(result.exit_code, 2) << output;
    EXPECT_THAT(result.err, HasSubstr("cannot write '" + output + "'"));
  }
  // The missing parent must not be created, and no partly written file may stay in the existing
  // folder.
  EXPECT_FALSE(Exists(PathOf("missing")));
  EXPECT_TRUE(QDir(QString::fromStdString(PathOf("folder"))).isEmpty());
}

// Qt would read such a name as another one (every stray byte as U+FFFD): the script would be
// reported missing and the picture written under a different name. Both are refused by name.
TEST_F(CliTest, FileNamesThatAreNotUtf8AreRefused) {
  // Made byte for byte: a QString would already have changed the name.
  const std::string script = dir_.path().toStdString() + "/bad\xFF\xFE.txt";
  std::FILE* file = std::fopen(script.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("Линия 1, 1, 5, 5", file);
  std::fclose(file);
  const std::string good = WriteScript("good.txt", {"Линия 1, 1, 5, 5"});
  // The bad name is tried as the script, as the output and as a script after --compare. Each stray
  // byte is expected as an escape, so byte FF shows as the four characters \xFF.
  const struct {
    std::vector<std::string> arguments;
    std::string shown;
  } cases[] = {
      {{script}, "bad\\xFF\\xFE.txt"},
      {{good, dir_.path().toStdString() + "/out\xFF.png"}, "out\\xFF.png"},
      {{"--compare", good, script}, "bad\\xFF\\xFE.txt"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = RunRender(c.arguments);
    EXPECT_EQ(result.exit_code, 2) << c.shown;
    EXPECT_THAT(result.err, HasSubstr(c.shown + "' is not UTF-8; file names must be"));
    EXPECT_EQ(result.out, "");
  }
  // Neither the raw name nor the one with U+FFFD, whose UTF-8 bytes are EF BF BD, may exist.
  // access() takes the bytes as they are, whereas Exists would pass them through a QString.
  for (const char* written : {"/out\xFF.png", "/out\xEF\xBF\xBD.png"}) {
    EXPECT_NE(::access((dir_.path().toStdString() + written).c_str(), F_OK), 0) << written;
  }
}

// A name printed in a message cannot steer the terminal: its escape shows as text.
TEST_F(CliTest, AFileNameInAMessageShowsItsControlCharacters) {
  // The file does not exist, which is what makes the program print its name.
  const ProcessResult result = RunRender({PathOf("x\x1B[2J.txt")});
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_THAT(result.err, HasSubstr("x\\x1B[2J.txt'"));
  // The text form alone is not enough: the raw escape byte must not appear anywhere in the
  // message.
  EXPECT_EQ(result.err.find('\x1B'), std::string::npos);
}

// A failed run leaves an existing picture exactly as it was.
TEST_F(CliTest, FailedRunKeepsTheOldOutput) {
  const std::string output = PathOf("out.png");
  {
    // The inner scope closes the file, so its bytes are on disk before the program runs.
    QFile old(QString::fromStdString(output));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
  }
  // The first run fails on reading the script, the second already on its options; neither may
  // touch the output.
  EXPECT_EQ(RunRender({PathOf("nowhere.txt"), output}).exit_code, 2);
  EXPECT_EQ(RunRender({"--zoom", "0", PathOf("nowhere.txt"), output}).exit_code, 2);
  QFile old(QString::fromStdString(output));
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old picture");
  // Hidden files are listed too, so a temporary file left beside the picture would also fail the
  // test.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.png"});
}

}  // namespace
}  // namespace konturin::testing
