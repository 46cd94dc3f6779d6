#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "document/ScriptFile.h"

namespace konturin::document {
namespace {

// Things that are not script files. Each must be refused before anything is read: a pipe with no
// writer would hold the reader for ever and a device would feed it without end. Were one of them
// read, the test would hang or run out of memory rather than fail.
class OddFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Fifo() {
    const QString path = dir_.filePath("fifo");
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
  }

  QString Folder() {
    QDir(dir_.path()).mkdir("folder");
    return dir_.filePath("folder");
  }

  // Two gibibytes that take no room on the disk.
  QString SparseFile() {
    const QString path = dir_.filePath("sparse.txt");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(qint64{2} << 30));
    return path;
  }

  // A socket bound to a name in the folder; kept open for the test.
  QString Socket() {
    const QString path = dir_.filePath("socket");
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    EXPECT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return path;
  }

  void TearDown() override {
    if (socket_ >= 0) ::close(socket_);
  }

  QTemporaryDir dir_;
  int socket_ = -1;
};

TEST_F(OddFilesTest, TheEditorRefusesWhatIsNotARegularFileOrTooLarge) {
  const struct {
    const char* what;
    QString path;
  } cases[] = {
      {"a named pipe with no writer", Fifo()},
      {"an endless device", QStringLiteral("/dev/zero")},
      {"a folder", Folder()},
      {"a socket", Socket()},
      {"a file of 2 GiB", SparseFile()},
  };
  for (const auto& odd : cases) {
    QByteArray bytes("previous");
    QString why;
    EXPECT_FALSE(ReadWholeFile(odd.path, bytes, &why, kEditorScript)) << odd.what;
    EXPECT_EQ(bytes, "previous") << odd.what;
    EXPECT_FALSE(why.isEmpty()) << odd.what;
  }
}

TEST_F(OddFilesTest, TheRendererReadsAPipeButRefusesADeviceOrAFolder) {
  const QString fifo = Fifo();
  const QByteArray script("Линия 1, 2, 3, 4\r\n");
  std::thread writer([&] {
    QFile end(fifo);
    if (end.open(QIODevice::WriteOnly)) end.write(script);
  });
  QByteArray bytes;
  QString why;
  // The open does not wait for the writer, so the first read may come before it: the reader must
  // still wait for the pipe's end, not take an empty pipe for an empty script.
  const bool read = ReadWholeFile(fifo, bytes, &why, kRenderScript);
  writer.join();
  ASSERT_TRUE(read) << why.toStdString();
  EXPECT_EQ(bytes, script);

  for (const QString& path : {QStringLiteral("/dev/zero"), Folder()}) {
    bytes = "previous";
    EXPECT_FALSE(ReadWholeFile(path, bytes, &why, kRenderScript)) << path.toStdString();
    EXPECT_EQ(bytes, "previous");
  }
}

TEST_F(OddFilesTest, AFileUpToTheLimitIsRead) {
  const QString path = dir_.filePath("small.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write("12345"), 5);
  file.close();
  QByteArray bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes, nullptr, ReadRules{.largest = 5}));
  EXPECT_EQ(bytes, "12345");
  EXPECT_FALSE(ReadWholeFile(path, bytes, nullptr, ReadRules{.largest = 4}));
}

}  // namespace
}  // namespace konturin::document
