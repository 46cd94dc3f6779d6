#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document/RecoveryFolder.h"
#include "support/MemoryCap.h"
#include "support/Unprivileged.h"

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

  // The text of a claimed copy, read whole.
  static std::string TextOf(const RecoveryFolder::Orphan& orphan) {
    const std::optional<RecoveryCopy> copy =
        RecoveryFolder::Load(orphan, std::int64_t{1} << 30, nullptr);
    return copy ? copy->text : "(not loaded)";
  }

  // A copy of `size` bytes that begins with `start` and takes no room on the disk beyond it.
  void SparseCopy(const QString& name, const std::string& start, std::uint64_t size) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(start.data(), static_cast<qint64>(start.size())),
              static_cast<qint64>(start.size()));
    ASSERT_TRUE(file.resize(static_cast<qint64>(size + start.size())));
  }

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
  EXPECT_EQ(TextOf(orphans[0]), "newer");
  EXPECT_EQ(TextOf(orphans[1]), "older");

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
  EXPECT_EQ(TextOf(orphans[0]), "whole");
  EXPECT_TRUE(QFile::exists(damaged));
}

// A start reads each copy's head only: copies of gigabytes, damaged or whole, cost it nothing,
// which the memory cap shows (reading any of them whole would fail under it). A damaged one is
// left without a lock beside it; a whole one is offered with its size, and loading it is
// refused beyond the size asked for, without a byte of its text read.
TEST_F(RecoveryFolderTest, AStartReadsOnlyTheHeadsOfHugeCopies) {
  if (!testing::MemoryCapsWork()) GTEST_SKIP() << "no address-space cap under AddressSanitizer";
  constexpr std::uint64_t kHuge = std::uint64_t{5} << 29;  // 2.5 GiB
  const std::string head = EncodeRecoveryCopy(CopyOf("", 3000));
  // Whole as far as its head goes: the text it promises is there, as a hole in a sparse file.
  const std::string promising = EncodeRecoveryCopy(
      {.file_name = "", .saved_ms = 3000, .on_disk = std::nullopt, .text = std::string(16, ' ')});
  const std::string huge_head =
      std::string(promising).replace(promising.find(" 16 "), 4, " " + std::to_string(kHuge) + " ");
  SparseCopy("11111111-huge.copy", huge_head.substr(0, huge_head.find('\n') + 1), kHuge);
  // Damaged: its head gives another size than the file has.
  SparseCopy("22222222-damaged.copy", head, kHuge);
  SparseCopy("33333333-damaged.copy", "konturin-recovery-copy 1 not a head\n", kHuge);
  const testing::ChildResult result = testing::RunWithMemoryHeadroom(std::size_t{256} << 20, [&] {
    std::vector<RecoveryFolder::Orphan> orphans = RecoveryFolder(dir_.path()).ClaimOrphans();
    if (orphans.size() != 1 || orphans[0].head.text_size != kHuge) return false;
    QString why;
    if (RecoveryFolder::Load(orphans[0], std::int64_t{1} << 30, &why) || why.isEmpty()) {
      return false;
    }
    return true;
  });
  EXPECT_EQ(result, testing::ChildResult::True);
  // The lock of the copy that was offered stays beside it; no damaged copy has one.
  EXPECT_EQ(QDir(dir_.path()).entryList({"*.lock"}, QDir::Files),
            QStringList{"11111111-huge.lock"});
}

// Each place a copy cannot go says why, so that the window can say it: a folder that is a
// file, one whose parent is a file, and one this user may not write into (as nobody: root may
// write anywhere).
TEST_F(RecoveryFolderTest, AWriteThatFailsSaysWhy) {
  QFile file(dir_.filePath("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  ASSERT_TRUE(QDir(dir_.path()).mkdir("read-only"));
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
  ASSERT_TRUE(QFile::setPermissions(dir_.filePath("read-only"), QFile::ReadOwner | QFile::ExeOwner |
                                                                    QFile::ReadOther |
                                                                    QFile::ExeOther));
  for (const QString& folder : {dir_.filePath("file"), dir_.filePath("file/recovery")}) {
    QString why;
    EXPECT_FALSE(RecoveryFolder(folder).Write(CopyOf("text", 1), &why)) << folder.toStdString();
    EXPECT_FALSE(why.isEmpty()) << folder.toStdString();
  }
  const testing::ChildResult result = testing::RunUnprivileged([&] {
    QString why;
    const bool written = RecoveryFolder(dir_.filePath("read-only")).Write(CopyOf("text", 1), &why);
    EXPECT_FALSE(written);
    EXPECT_FALSE(why.isEmpty());
    return !::testing::Test::HasFailure();
  });
  EXPECT_EQ(result, testing::ChildResult::True);
  EXPECT_TRUE(QDir(dir_.filePath("read-only")).isEmpty());
}

}  // namespace
}  // namespace konturin::document
