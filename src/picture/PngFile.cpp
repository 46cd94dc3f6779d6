#include "picture/PngFile.h"

#include <QBuffer>
#include <QByteArray>

#include "document/ScriptFile.h"
#include "picture/SurfaceImage.h"

namespace konturin::picture {

bool WritePngFile(const raster::Surface& surface, const QString& path, QString* why) {
  // Encoded whole in memory first: the file is then written in one piece by the safe write.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!SurfaceImage(surface).save(&buffer, "PNG")) {
    if (why != nullptr) *why = QStringLiteral("the picture could not be encoded as PNG");
    return false;
  }
  return document::WriteWholeFile(path, png, why);
}

}  // namespace konturin::picture
