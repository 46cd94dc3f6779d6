#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "document/ScriptFile.h"
#include "document/ScriptFormat.h"

namespace konturin::document {
namespace {

using Clock = std::chrono::steady_clock;

// A script of a few megabytes whose lines all differ from version to version.
std::string ScriptBytes(int version) {
  std::vector<std::string> lines;
  for (int i = 0; i < 120'000; ++i) {
    lines.push_back("Линия " + std::to_string(i) + ", " + std::to_string(version) + ", 10, 20");
  }
  return JoinScriptLines(lines);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Saves `bytes` as the program saves a script, in a child process that is killed at `after`
// (or left to finish when that is long enough). Returns how long the child lived.
Clock::duration SaveInChild(const QString& path, const std::string& bytes,
                            std::optional<Clock::duration> after) {
  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const bool saved = WriteWholeFile(path, QByteArrayView(bytes.data(), bytes.size()));
    ::_exit(saved ? 0 : 1);
  }
  if (child < 0) return {};
  if (after) {
    std::this_thread::sleep_for(*after);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!after) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  return Clock::now() - start;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

const QStringList kWithLeftover = {"script.txt", "script.txt.konturin-saving"};

// Whatever moment the program dies at while saving, the file holds the old script or the new
// one, byte for byte, and nothing is left beside it that the next save would trip on.
TEST(SaveKillTest, AKilledSaveLeavesTheOldFileOrTheNewOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("script.txt");
  const std::string versions[2] = {ScriptBytes(0), ScriptBytes(1)};
  ASSERT_TRUE(WriteWholeFile(path, QByteArrayView(versions[0].data(), versions[0].size())));

  // How long a whole save takes here, so that the kills land before, during and after it.
  const Clock::duration whole = SaveInChild(path, versions[1], std::nullopt);
  ASSERT_EQ(Contents(path).toStdString(), versions[1]);

  std::mt19937 random(20261216);
  std::uniform_int_distribution<Clock::rep> moment(0, (whole * 6 / 5).count());
  int old_kept = 0;
  int new_written = 0;
  int current = 1;
  for (int round = 0; round < 60; ++round) {
    const std::string& next = versions[1 - current];
    SaveInChild(path, next, Clock::duration(moment(random)));
    const std::string now = Contents(path).toStdString();
    if (now == next) {
      ++new_written;
      current = 1 - current;
    } else {
      ASSERT_EQ(now, versions[current]) << "round " << round << ": the file holds neither script";
      ++old_kept;
    }
    // A kill between naming the new file and renaming it leaves the name, which the next save
    // clears; nothing else may ever be left.
    const QStringList entries = Entries(dir.path());
    ASSERT_TRUE(entries == QStringList{"script.txt"} || entries == kWithLeftover)
        << "round " << round << ": " << entries.join(' ').toStdString();
  }
  SaveInChild(path, versions[1 - current], std::nullopt);
  EXPECT_EQ(Entries(dir.path()), QStringList{"script.txt"});
  // Both outcomes happened, or the kills did not land during saves.
  EXPECT_GT(old_kept, 0);
  EXPECT_GT(new_written, 0);
}

}  // namespace
}  // namespace konturin::document
