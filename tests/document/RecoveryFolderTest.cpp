#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/RecoveryFolder.h"

namespace konturin::document {
namespace {

RecoveryCopy CopyOf(const std::string& text, std::int64_t saved_ms) {
  return {.file_name = "", .saved_ms = saved_ms, .on_disk = std::nullopt, .text = text};
}

class RecoveryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // A window that writes its copy and dies at once, as a killed program does: nothing of it
  // cleans up.
  void DieAfterWriting(const RecoveryCopy& copy) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RecoveryFolder folder(dir_.path());
      if (!folder.Write(copy)) ::_exit(1);
      ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not write its copy";
  }

  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::Files); }

  QTemporaryDir dir_;
};

TEST_F(RecoveryFolderTest, ARunningWindowsCopyIsNotAnOrphan) {
  RecoveryFolder running(dir_.path());
  ASSERT_TRUE(running.Write(CopyOf("mine", 1)));
  RecoveryFolder other(dir_.path());
  EXPECT_TRUE(other.ClaimOrphans().empty());
  EXPECT_TRUE(running.ClaimOrphans().empty());  // nor is its own

  running.Remove();
  EXPECT_FALSE(QFile::exists(running.OwnCopyPath()));
}

TEST_F(RecoveryFolderTest, TheCopiesOfDeadWindowsComeNewestFirst) {
  DieAfterWriting(CopyOf("older", 1000));
  DieAfterWriting(CopyOf("newer", 2000));
  RecoveryFolder folder(dir_.path());
  std::vector<RecoveryFolder::Orphan> orphans = folder.ClaimOrphans();
  ASSERT_EQ(orphans.size(), 2u);
  EXPECT_EQ(orphans[0].copy.text, "newer");
  EXPECT_EQ(orphans[1].copy.text, "older");

  // Claimed: a second window starting now is not offered them as well.
  EXPECT_TRUE(RecoveryFolder(dir_.path()).ClaimOrphans().empty());

  for (RecoveryFolder::Orphan& orphan : orphans) RecoveryFolder::Discard(orphan);
  EXPECT_TRUE(Entries().isEmpty()) << Entries().join(' ').toStdString();
}

TEST_F(RecoveryFolderTest, ALockLeftWithoutACopyIsCleared) {
  RecoveryFolder running(dir_.path());
  ASSERT_TRUE(running.Write(CopyOf("mine", 1)));
  running.Remove();  // saved: the lock stays while the window runs
  DieAfterWriting(CopyOf("saved, then killed", 1));
  for (const QString& copy : QDir(dir_.path()).entryList({"*.copy"})) {
    ASSERT_TRUE(QFile::remove(dir_.filePath(copy)));
  }
  ASSERT_EQ(Entries().size(), 2);
  EXPECT_TRUE(RecoveryFolder(dir_.path()).ClaimOrphans().empty());
  EXPECT_EQ(Entries().size(), 1) << "only the running window's lock stays";
}

TEST_F(RecoveryFolderTest, ADamagedCopyIsLeftForAPersonToLookAt) {
  DieAfterWriting(CopyOf("whole", 1000));
  const QString damaged = dir_.filePath("0000-damaged.copy");
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("konturin-recovery-copy 1 cut short");
  file.close();

  std::vector<RecoveryFolder::Orphan> orphans = RecoveryFolder(dir_.path()).ClaimOrphans();
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_EQ(orphans[0].copy.text, "whole");
  EXPECT_TRUE(QFile::exists(damaged));
}

}  // namespace
}  // namespace konturin::document
