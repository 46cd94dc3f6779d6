/*
 * Writes surfaces with WritePngFile into a temporary folder and checks the result through Qt: a
 * good write decodes to the same pixels, and a failed one gives a reason and leaves the target
 * path as it was.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "picture/PngFile.h"
#include "raster/Surface.h"

namespace konturin::picture {
namespace {

// Every pixel its own colour, so that a row or channel out of place shows.
raster::Surface Gradient(int width, int height) {
  raster::Surface surface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixel (2, 1) is 0x020406 + 0x0B0701, so 0xFF0D0B07. At (36, 22) the sum is 0x0116E282; its
      // carry out of red falls into the top byte, where the OR with 0xFF absorbs it.
      surface.Row(y)[x] = 0xFF000000u | static_cast<raster::Pixel>(x * 0x010203 + y * 0x0B0701);
    }
  }
  return surface;
}

TEST(PngFile, ReadsBackAsTheSurfacePixelForPixel) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("picture.png"));
  // An odd width: rows of the image are not padded to a multiple of eight bytes.
  const raster::Surface surface = Gradient(37, 23);
  QString why;
  ASSERT_TRUE(WritePngFile(surface, path, &why)) << why.toStdString();
  const QImage read = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(read.size(), QSize(37, 23));
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 37; ++x) {
      // QImage::pixel returns 0xFF in the top byte for this format, which is why Gradient sets it
      // as well.
      ASSERT_EQ(read.pixel(x, y), surface.Row(y)[x]) << x << ", " << y;
    }
  }
}

TEST(PngFile, AFailureSaysWhyAndLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Case {
    const char* what;
    raster::Surface surface;
    QString path;
    const char* why;
  };
  const QString old_file = dir.filePath(QStringLiteral("old.png"));
  // A null `why` means that only the presence of a reason is checked, not its wording.
  const Case cases[] = {
      {"no pixels to encode", raster::Surface(), old_file,
       "the picture could not be encoded as PNG"},
      {"a folder that is not there", Gradient(4, 4), dir.filePath(QStringLiteral("none/x.png")),
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // Written anew for each case, so that one case cannot affect the next.
      QFile old(old_file);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    // Noted before the call: the path in the missing folder must still not exist afterwards.
    const bool existed = QFile::exists(c.path);
    QString why;
    EXPECT_FALSE(WritePngFile(c.surface, c.path, &why));
    EXPECT_FALSE(why.isEmpty());
    if (c.why != nullptr) {
      EXPECT_EQ(why, QString::fromLatin1(c.why));
    }
    QFile target(c.path);
    EXPECT_EQ(target.exists(), existed);
    if (existed) {
      ASSERT_TRUE(target.open(QIODevice::ReadOnly));
      EXPECT_EQ(target.readAll(), "old");
    }
  }
}

}  // namespace
}  // namespace konturin::picture
