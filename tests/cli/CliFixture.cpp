/*
 * Supplies the two sides of a picture test: scripts written to and PNGs read back from the
 * fixture's temporary folder, and the same lines drawn inside the test process. SamePixels then
 * compares the program's PNG with the surface from RenderHere.
 */
#include "CliFixture.h"

#include <QFile>
#include <QFileInfo>

#include "document/ScriptFormat.h"
#include "raster/RasterCanvas.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"

namespace konturin::testing {

std::string CliTest::WriteScript(const std::string& name, const std::vector<std::string>& lines) {
  const std::string path = PathOf(name);
  QFile file(QString::fromStdString(path));
  // EXPECT rather than ASSERT, since ASSERT's bare return does not compile in a function that
  // returns a value. Closing the QFile at the return flushes the script before a test starts the
  // program on it.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(document::JoinScriptLines(lines)));
  return path;
}

bool CliTest::Exists(const std::string& path) {
  return QFileInfo::exists(QString::fromStdString(path));
}

QImage CliTest::ReadPng(const std::string& path) {
  QImage image(QString::fromStdString(path), "PNG");
  // A file that cannot be read gives a null image, 0x0, which SamePixels reports as a size
  // difference.
  return image.convertToFormat(QImage::Format_RGB32);
}

raster::Surface CliTest::RenderHere(const std::vector<std::string>& lines, int width, int height,
                                    int zoom, raster::TGraphicsColor background) {
  raster::Surface surface(width, height);
  surface.Erase(background);
  raster::RasterCanvas canvas(surface);
  // The views point into `lines`, so the strings must stay alive until the pass ends.
  script::ViewLineSource source(std::vector<std::string_view>(lines.begin(), lines.end()));
  script::DrawingPass pass;
  pass.Scale = zoom;
  pass.DrawOnCanvas(canvas, source);
  return surface;
}

raster::TGraphicsColor ColorAt(const QImage& image, int x, int y) {
  return raster::ToColor(image.pixel(x, y));
}

::testing::AssertionResult SamePixels(const QImage& image, const raster::Surface& surface) {
  if (image.width() != surface.Width() || image.height() != surface.Height()) {
    return ::testing::AssertionFailure()
           << "size " << image.width() << "x" << image.height() << ", expected " << surface.Width()
           << "x" << surface.Height();
  }
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      // The whole 32-bit value counts, top byte included; pixel() gives FF there for the RGB32
      // image from ReadPng.
      if (image.pixel(x, y) != surface.Row(y)[x]) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << image.pixel(x, y)
               << ", expected " << surface.Row(y)[x];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace konturin::testing
