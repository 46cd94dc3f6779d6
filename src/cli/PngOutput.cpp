#include "cli/PngOutput.h"

#include <QBuffer>
#include <QImage>

#include "document/ScriptFile.h"

namespace konturin::cli {

bool WritePng(const raster::Surface& surface, const QString& path, QString* why) {
  // The surface's pixels are already Format_RGB32, so the image only borrows them.
  const QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(),
                     surface.Height(), surface.BytesPerLine(), QImage::Format_RGB32);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    *why = QStringLiteral("the picture could not be encoded as PNG");
    return false;
  }
  return document::WriteWholeFile(path, png, why);
}

}  // namespace konturin::cli
