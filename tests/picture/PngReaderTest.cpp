/*
 * Checks ReadPngFile and DecodePng, which turn a PNG into an opaque surface over a background
 * colour. Files made by WritePngFile, by Qt or byte by byte go into the fixture's temporary folder
 * and are read back. Accepted pictures are compared with the source surface or with Qt's own
 * decoding blended by OverBackground; refused ones must give the expected reason.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <string>

#include "picture/PngFile.h"
#include "picture/PngReader.h"
#include "raster/OverBackground.h"
#include "raster/Surface.h"

namespace konturin::picture {
namespace {

constexpr raster::TGraphicsColor kBackground = 0x102030;  // 0xBBGGRR: RRGGBB 302010

class PngReaderTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
  // folder.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString PathOf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  // ASSERT_TRUE returns from the function it stands in, so it needs a void function and ends only
  // this helper, not the calling test. The file is closed on return, before a reader opens it.
  void WriteBytes(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  QTemporaryDir dir_;
};

// What the writer wrote comes back pixel for pixel: the target a window saved is compared as it
// was on its surface.
TEST_F(PngReaderTest, ReadsBackWhatTheWriterWrote) {
  raster::Surface surface(13, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      surface.Row(y)[x] = 0xFF000000u | static_cast<raster::Pixel>(x * 0x130205 + y * 0x0B0701);
    }
  }
  QString why;
  ASSERT_TRUE(WritePngFile(surface, PathOf("p.png"), &why)) << why.toStdString();
  // Starts empty: the reader has to give it the picture's size.
  raster::Surface read;
  ASSERT_TRUE(ReadPngFile(PathOf("p.png"), kBackground, read, &why)) << why.toStdString();
  ASSERT_EQ(read.Width(), 13);
  ASSERT_EQ(read.Height(), 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(read.Row(y)[x], surface.Row(y)[x]) << x << ", " << y;
  }
}

// For the half-transparent pixel, red is 128 + 48 * 127/255 = 151.9, rounded to 152 or 0x98.
TEST_F(PngReaderTest, TransparentPartsShowTheBackground) {
  QImage image(3, 1, QImage::Format_ARGB32);
  // Red under zero alpha: if the reader ignored alpha, this pixel would come out red instead of in
  // the background colour.
  image.setPixel(0, 0, qRgba(0xFF, 0x00, 0x00, 0x00));  // transparent red
  image.setPixel(1, 0, qRgba(0xFF, 0x00, 0x00, 0xFF));  // opaque red
  image.setPixel(2, 0, qRgba(0xFF, 0x00, 0x00, 0x80));  // half red
  ASSERT_TRUE(image.save(PathOf("alpha.png"), "PNG"));
  raster::Surface read;
  QString why;
  ASSERT_TRUE(ReadPngFile(PathOf("alpha.png"), kBackground, read, &why)) << why.toStdString();
  EXPECT_EQ(read.ColorAt(0, 0), kBackground);
  EXPECT_EQ(read.ColorAt(1, 0), raster::clRed);
  // 255 * 128/255 + 0x30 * 127/255, 0x20 * 127/255, 0x10 * 127/255, rounded.
  EXPECT_EQ(read.ColorAt(2, 0), raster::SwapRedBlue(0x981008));
}

TEST_F(PngReaderTest, RefusesWhatIsNoPngAndLeavesTheSurface) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
  WriteBytes(PathOf("text.png"), "Линия 1, 1, 5, 5");
  // The signature takes 8 bytes, the length 4 and the name IHDR 4, so the file ends where the
  // header's data should begin. The explicit 16 is needed because the bytes contain zeros, at
  // which a plain C string would stop.
  WriteBytes(PathOf("cut.png"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  const struct {
    QString path;
    QString why;  // the start of the reason
  } cases[] = {
      {PathOf("folder"), QStringLiteral("it is a folder")},
      {QStringLiteral("/dev/zero"), QStringLiteral("it is a device, not a file")},
      {PathOf("text.png"), QStringLiteral("it is not a PNG picture")},
      {PathOf("cut.png"), QStringLiteral("the PNG picture cannot be decoded")},
      {PathOf("missing.png"), QStringLiteral("No such file")},
  };
  // Each case starts with a blue 2 x 2 surface, so a refusal that resized or painted it would
  // show.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    raster::Surface surface(2, 2);
    surface.Erase(raster::clBlue);
    QString why;
    EXPECT_FALSE(ReadPngFile(c.path, kBackground, surface, &why));
    // Only the start is compared, as the reason may go on with details.
    EXPECT_TRUE(why.startsWith(c.why)) << why.toStdString();
    ASSERT_EQ(surface.Width(), 2);
    EXPECT_EQ(surface.ColorAt(1, 1), raster::clBlue);
  }
}

// Every kind of PNG a painting program saves comes out as Qt's own reader shows it: palettes,
// grey of every depth, 16-bit channels, alpha.
TEST_F(PngReaderTest, ReadsEveryColourTypeAsQtShowsIt) {
  QImage colours(5, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y) {
    // Alpha falls from 255 to 55 across the row, while red reaches 240 and green 200, so all
    // values fit a byte.
    for (int x = 0; x < 5; ++x) colours.setPixel(x, y, qRgba(x * 60, y * 100, 90, 255 - x * 50));
  }
  for (const QImage::Format format :
       {QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_Grayscale16,
        QImage::Format_RGB888, QImage::Format_RGBA64, QImage::Format_ARGB32, QImage::Format_Mono}) {
    SCOPED_TRACE(static_cast<int>(format));
    const QImage image = colours.convertToFormat(format);
    ASSERT_TRUE(image.save(PathOf("f.png"), "PNG"));
    // Converted to a format that keeps alpha, since OverBackground needs it to work out the
    // expected pixel.
    const QImage shown = QImage(PathOf("f.png"), "PNG").convertToFormat(QImage::Format_ARGB32);
    raster::Surface read;
    QString why;
    ASSERT_TRUE(ReadPngFile(PathOf("f.png"), kBackground, read, &why)) << why.toStdString();
    ASSERT_EQ(read.Width(), 5);
    ASSERT_EQ(read.Height(), 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(read.Row(y)[x], raster::OverBackground(shown.pixel(x, y), kBackground))
            << x << ", " << y;
      }
    }
  }
}

// libpng's own reason reaches the message, instead of a reason that fits every failure.
TEST_F(PngReaderTest, SaysWhyAPictureCannotBeDecoded) {
  raster::Surface surface(4, 2);
  ASSERT_TRUE(WritePngFile(surface, PathOf("p.png")));
  QFile file(PathOf("p.png"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray good = file.readAll();
  QByteArray bad_crc = good;
  const qsizetype data = bad_crc.indexOf("IDAT");
  // indexOf gives -1 when the name is absent, and the offsets below would then be meaningless.
  ASSERT_GT(data, 0);
  // The chunk's length stands before its name, its CRC after its data.
  const auto length = qFromBigEndian<quint32>(bad_crc.constData() + data - 4);
  // Skips the four bytes of the name and then the data: with the name at 37 and 20 bytes of data,
  // the CRC begins at 61.
  const qsizetype crc = data + 4 + static_cast<qsizetype>(length);
  // XOR with a value other than zero is certain to change the byte, whatever it was.
  bad_crc[crc] = static_cast<char>(bad_crc[crc] ^ 0x55);
  const struct {
    QByteArray bytes;
    const char* why;
  } cases[] = {
      {bad_crc, "IDAT: CRC error"},
      {good.left(good.size() / 2), "the file ends too early"},
  };
  for (const auto& c : cases) {
    QString why;
    EXPECT_FALSE(DecodePng(c.bytes, kBackground, surface, &why));
    // The whole message is compared here, so both the common beginning and the particular reason
    // are fixed.
    EXPECT_EQ(why.toStdString(), std::string("the PNG picture cannot be decoded: ") + c.why);
  }
}

}  // namespace
}  // namespace konturin::picture
