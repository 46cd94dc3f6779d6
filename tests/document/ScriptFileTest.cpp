/*
 * Checks reading and writing a whole script file: the bytes pass unchanged, a failed read leaves
 * the caller's buffer as it was, a failed write leaves the old file, and no temporary file stays
 * in the folder. The fixture gives each test a folder of its own, where the failing cases arrange
 * a fault such as a missing permission, a full disk or a folder in the file's place. Faults of
 * permission are tried in a child without root's rights, and the parent then looks at what is left
 * on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "document/ScriptFile.h"
#include "support/DiskFull.h"
#include "support/Unprivileged.h"

namespace konturin::document {
namespace {

using konturin::testing::ChildResult;
using konturin::testing::DiskFullAt;
using konturin::testing::RunUnprivileged;

constexpr auto kEveryone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr auto kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Open to everyone, so that an unprivileged child meets only the fault a test arranges.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), kEveryone));
  }

  QString PathOf(const QString& name) const { return dir_.filePath(name); }

  // Writes through QFile and not WriteWholeFile, so that a test's starting state does not rest on
  // the code it checks. The file is closed, and so flushed, on return.
  QString MakeFile(const QString& name, const QByteArray& bytes) {
    QFile file(PathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
  }

  // A file that cannot be opened fails the test at once and gives an empty array, so a comparison
  // with kOld or kNew fails too.
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  // Whatever else lies in the folder: a temporary file left behind shows here.
  QStringList Entries() const {
    // Hidden names are listed as well, so a leftover whose name starts with a dot is seen. Without
    // "." and ".." the list can be compared exactly.
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QTemporaryDir dir_;
};

const QByteArray kOld("old content\r\n");
// The length is given because the literal holds a NUL: 3 + 1 + 7 + 2 = 13 bytes, where the
// constructor without a length would stop after "new". kOld is 13 bytes long too, so size alone
// cannot tell the two apart.
const QByteArray kNew("new\0content\r\n", 13);

TEST_F(ScriptFileTest, ReadsEveryByte) {
  // A byte order mark, NUL, CR LF, 0x1a and 0xFF, 3 + 1 + 2 + 1 + 1 = 8 bytes, which a reader in
  // text mode could drop or translate.
  const QByteArray bytes("\xEF\xBB\xBF\0\r\n\x1a\xFF", 8);
  QByteArray read;
  ASSERT_TRUE(ReadWholeFile(MakeFile("a.txt", bytes), read));
  EXPECT_EQ(read, bytes);
}

TEST_F(ScriptFileTest, ReadsAnEmptyFile) {
  // Filled beforehand, so that a read which reports success without touching the buffer is caught.
  QByteArray read("previous");
  ASSERT_TRUE(ReadWholeFile(MakeFile("empty.txt", {}), read));
  EXPECT_TRUE(read.isEmpty());
}

TEST_F(ScriptFileTest, FailedReadLeavesTheBufferAlone) {
  QDir(dir_.path()).mkdir("folder");
  const QString unreadable = MakeFile("secret.txt", kOld);
  ASSERT_TRUE(QFile::setPermissions(unreadable, QFile::WriteOwner));

  for (const QString& path : {PathOf("missing.txt"), PathOf("folder")}) {
    QByteArray read("previous");
    QString why;
    EXPECT_FALSE(ReadWholeFile(path, read, &why)) << path.toStdString();
    EXPECT_EQ(read, "previous");
    EXPECT_FALSE(why.isEmpty());
  }
  // The step returns true for either wrong outcome, a read that succeeds or a buffer that changed.
  // False therefore proves both points at once, and a child that crashed or kept its privileges
  // does not pass for a refusal.
  EXPECT_EQ(RunUnprivileged([&] {
              QByteArray read("previous");
              return ReadWholeFile(unreadable, read) || read != "previous";
            }),
            ChildResult::False);
}

// Reading this file fails after it has been opened (EIO at offset 0), the same road as a medium
// that fails part-way.
TEST_F(ScriptFileTest, ReadErrorAfterOpeningFails) {
  const QString path = "/proc/self/mem";
  QFile probe(path);
  // The open has to work here; otherwise ReadWholeFile would fail at the open and the later road
  // would go untested.
  ASSERT_TRUE(probe.open(QIODevice::ReadOnly)) << "the fault cannot be arranged here";
  QByteArray read("previous");
  EXPECT_FALSE(ReadWholeFile(path, read));
  EXPECT_EQ(read, "previous");
}

TEST_F(ScriptFileTest, WritesANewFileAndReplacesAnOldOne) {
  const QString path = PathOf("a.txt");
  ASSERT_TRUE(WriteWholeFile(path, kOld));
  EXPECT_EQ(Contents(path), kOld);
  ASSERT_TRUE(WriteWholeFile(path, kNew));
  EXPECT_EQ(Contents(path), kNew);
  // Writing nothing must still replace the file, leaving 0 bytes and not the 13 of kNew.
  ASSERT_TRUE(WriteWholeFile(path, QByteArray()));
  EXPECT_EQ(QFileInfo(path).size(), 0);
  EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

TEST_F(ScriptFileTest, WritesNamesOutsideAscii) {
  const QString path = PathOf(QString::fromUtf8("рисунок.txt"));
  ASSERT_TRUE(WriteWholeFile(path, kNew));
  QByteArray read;
  ASSERT_TRUE(ReadWholeFile(path, read));
  EXPECT_EQ(read, kNew);
}

// A name near the longest a file system allows (255 bytes) is saved, although the temporary
// name it would pass through were the suffix added to it would be too long.
TEST_F(ScriptFileTest, WritesNamesUpToTheLongestAllowed) {
  // The limit counts the whole name in bytes. With the 16 bytes of ".konturin-saving" added, a
  // name of 200 grows to 216 and fits, while one of 240 grows to 256, one byte too many.
  for (const int length : {200, 240, 250, 255}) {
    const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".txt");
    ASSERT_EQ(QFile::encodeName(name).size(), length);
    const QString path = PathOf(name);
    ASSERT_TRUE(WriteWholeFile(path, kOld)) << length;
    // The first write creates the file and this one replaces it, so both roads are tried at each
    // length.
    ASSERT_TRUE(WriteWholeFile(path, kNew)) << length;
    EXPECT_EQ(Contents(path), kNew) << length;
    EXPECT_EQ(Entries(), QStringList{name}) << length;
    // Clears the folder, as the next length expects its own name to be the only entry.
    ASSERT_TRUE(QFile::remove(path));
  }
}

TEST_F(ScriptFileTest, WriteFailsForAFolderOrAMissingFolder) {
  QDir(dir_.path()).mkdir("folder");
  QString why;
  EXPECT_FALSE(WriteWholeFile(PathOf("folder"), kNew, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_TRUE(QFileInfo(PathOf("folder")).isDir());
  EXPECT_FALSE(WriteWholeFile(PathOf("missing/a.txt"), kNew));
  // Neither failure may leave a temporary file, and the second must not create the folder
  // "missing" on its way.
  EXPECT_EQ(Entries(), QStringList{"folder"});
  EXPECT_TRUE(QDir(PathOf("folder")).isEmpty());
}

TEST_F(ScriptFileTest, ReadOnlyFileIsNotReplaced) {
  const QString path = MakeFile("a.txt", kOld);
  ASSERT_TRUE(QFile::setPermissions(path, kReadOnly));
  // The folder is writable, so only the check of the file itself stops the replacement.
  EXPECT_EQ(RunUnprivileged([&] { return WriteWholeFile(path, kNew); }), ChildResult::False);
  EXPECT_EQ(Contents(path), kOld);
  EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

TEST_F(ScriptFileTest, ReadOnlyFolderGetsNoFile) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
  // Execute permission stays, so the folder can still be entered and the path looked up; only the
  // missing write permission stands in the way of the new file.
  ASSERT_TRUE(QFile::setPermissions(
      PathOf("locked"), kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
  const QString path = PathOf("locked/a.txt");
  EXPECT_EQ(RunUnprivileged([&] { return WriteWholeFile(path, kNew); }), ChildResult::False);
  EXPECT_TRUE(QDir(PathOf("locked")).isEmpty());
}

// A full disk and a file size limit both cut a write short. The old file must stay whole.
TEST_F(ScriptFileTest, ShortWriteKeepsTheOldFile) {
  const QString path = MakeFile("a.txt", kOld);
  const QByteArray big(5000, 'x');
  {
    // The braces destroy `full` before the old file and the folder are looked at.
    DiskFullAt full(1000);
    EXPECT_FALSE(WriteWholeFile(path, big));
  }
  EXPECT_EQ(Contents(path), kOld);
  EXPECT_EQ(Entries(), QStringList{"a.txt"});
  // The same limit lets a small file through, so the failure above was the short write.
  {
    DiskFullAt full(1000);
    EXPECT_TRUE(WriteWholeFile(path, kNew));
  }
  EXPECT_EQ(Contents(path), kNew);
}

// Joins the fixture's folder and helpers with a set of permissions as the parameter.
class PermissionsTest : public ScriptFileTest,
                        public ::testing::WithParamInterface<QFile::Permissions> {};

TEST_P(PermissionsTest, ReplacedFileKeepsThem) {
  const QString path = MakeFile("a.txt", kOld);
  ASSERT_TRUE(QFile::setPermissions(path, GetParam()));
  ASSERT_TRUE(WriteWholeFile(path, kNew));
  // Qt can also report what the current user may do, in flags of their own. The mask keeps the
  // nine owner, group and other flags that were set.
  EXPECT_EQ(QFileInfo(path).permissions() & kEveryone, GetParam());
  EXPECT_EQ(Contents(path), kNew);
}

// The modes are 0600, 0640, 0755 and 0666. All let the owner read and write, which a test program
// not run by root needs. With a common umask of 022 a newly created file would not get 0666 but
// 0644, so that case shows that the old mode is carried over, not left to file creation.
INSTANTIATE_TEST_SUITE_P(Modes, PermissionsTest,
                         ::testing::Values(QFile::ReadOwner | QFile::WriteOwner,
                                           QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup,
                                           QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther,
                                           QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::WriteGroup | QFile::ReadOther |
                                               QFile::WriteOther));

}  // namespace
}  // namespace konturin::document
