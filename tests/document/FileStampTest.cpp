/*
 * Checks that the content hash reacts to a change of any single bit, and that a stamp taken when a
 * script was read or written later tells whether the disk still holds the same bytes. The fixture
 * writes a script into a temporary folder and takes the stamp through ReadWholeFile. The tests
 * then change the file while the stamp stays as it was, and ask CompareWithDisk for the verdict,
 * so the order of the steps matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "document/ContentHash.h"
#include "document/FileStamp.h"
#include "document/ScriptFile.h"

namespace konturin::document {
namespace {

TEST(ContentHashTest, EveryBitOfEveryByteCounts) {
  // Long enough for the four lanes, the eight-byte steps and the single bytes at the end.
  std::string bytes(77, '\0');
  // As 7 is odd, i * 7 modulo 256 gives each of the 77 places a byte of its own: 36 gives 252 and
  // 37 gives 259, stored as 3.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::uint64_t original = ContentHash(bytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string changed = bytes;
      changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
      EXPECT_NE(ContentHash(changed), original) << "byte " << i << " bit " << bit;
    }
  }
  // Added zero bytes set no bits, so these two fail unless the length counts as well.
  EXPECT_NE(ContentHash(bytes + '\0'), original);
  EXPECT_NE(ContentHash(""), ContentHash(std::string(1, '\0')));
}

class FileStampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath("script.txt");
    Put("Линия 1, 2, 3, 4\r\n");
    ASSERT_TRUE(ReadWholeFile(path_, bytes_, nullptr, kEditorScript, &stamp_));
  }

  void Put(const QByteArray& bytes) {
    // The file is closed, and so flushed, when this goes out of scope; the bytes are on disk once
    // Put returns.
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  // Another modification time, however coarse the file system's clock.
  void MoveModificationTime(long seconds) {
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path_).constData(), &status), 0);
    // utimensat sets both times, so the access time is handed back as it was.
    timespec times[2] = {status.st_atim, status.st_mtim};
    times[1].tv_sec += seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path_).constData(), times, 0), 0);
  }

  QTemporaryDir dir_;
  QString path_;
  QByteArray bytes_;
  FileStamp stamp_;
};

TEST_F(FileStampTest, TellsOtherBytesFromATouch) {
  EXPECT_EQ(CompareWithDisk(path_, stamp_), DiskChange::kUnchanged);

  MoveModificationTime(5);  // touched, the bytes as they were
  EXPECT_EQ(CompareWithDisk(path_, stamp_), DiskChange::kUnchanged);

  Put("Линия 9, 2, 3, 4\r\n");  // the same size, other bytes
  // Both texts have the same size. Moving the time away from the stamp's leaves the bytes
  // themselves to give the answer.
  MoveModificationTime(10);
  EXPECT_EQ(CompareWithDisk(path_, stamp_), DiskChange::kChanged);

  Put("Линия 1, 2, 3, 4\r\n\r\n");  // longer
  EXPECT_EQ(CompareWithDisk(path_, stamp_), DiskChange::kChanged);

  ASSERT_TRUE(QFile::remove(path_));
  EXPECT_EQ(CompareWithDisk(path_, stamp_), DiskChange::kGone);
}

TEST_F(FileStampTest, AStampOfWrittenBytesMatchesTheirReading) {
  const QByteArray bytes("Эллипс 1, 2, 3, 4\r\n");
  ASSERT_TRUE(WriteWholeFile(path_, bytes));
  const std::optional<FileStamp> written = StampOfWritten(path_, bytes);
  ASSERT_TRUE(written.has_value());
  FileStamp read;
  ASSERT_TRUE(ReadWholeFile(path_, bytes_, nullptr, kEditorScript, &read));
  EXPECT_EQ(*written, read);
  EXPECT_EQ(CompareWithDisk(path_, *written), DiskChange::kUnchanged);
  // Knowing the bytes is not enough: without a file at the path there is no stamp.
  EXPECT_FALSE(StampOfWritten(dir_.filePath("missing.txt"), bytes).has_value());
}

}  // namespace
}  // namespace konturin::document
