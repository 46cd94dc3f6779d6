#include "picture/PngReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include "document/ScriptFile.h"
#include "raster/OverBackground.h"

namespace konturin::picture {
namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";

raster::Surface SurfaceOf(const QImage& image, raster::TGraphicsColor background) {
  raster::Surface surface(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    raster::Pixel* out = surface.Row(y);
    for (int x = 0; x < image.width(); ++x) out[x] = raster::OverBackground(row[x], background);
  }
  return surface;
}

}  // namespace

bool LooksLikePng(QByteArrayView bytes) {
  return bytes.startsWith(QByteArrayView(kSignature, sizeof kSignature - 1));
}

bool DecodePng(QByteArrayView bytes, raster::TGraphicsColor background, raster::Surface& surface,
               QString* why) {
  const QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  // PNG only, whatever the bytes look like: a picture of another format is no target here.
  QImageReader reader(&buffer, "PNG");
  reader.setDecideFormatFromContent(false);
  QImage image;
  if (!LooksLikePng(bytes) || !reader.read(&image)) {
    if (why != nullptr) {
      *why = LooksLikePng(bytes)
                 ? QStringLiteral("the PNG picture cannot be decoded: ") + reader.errorString()
                 : QStringLiteral("it is not a PNG picture");
    }
    return false;
  }
  // ARGB32 is not premultiplied, which OverBackground expects; a picture without an alpha
  // channel comes out opaque, and so exactly as it was.
  surface = SurfaceOf(image.convertToFormat(QImage::Format_ARGB32), background);
  return true;
}

bool ReadPngFile(const QString& path, raster::TGraphicsColor background, raster::Surface& surface,
                 QString* why) {
  QByteArray bytes;
  if (!document::ReadWholeFile(path, bytes, why, document::kRenderScript)) return false;
  return DecodePng(bytes, background, surface, why);
}

}  // namespace konturin::picture
