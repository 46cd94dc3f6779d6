#include "picture/SurfaceImage.h"

namespace konturin::picture {

QImage SurfaceImage(const raster::Surface& surface) {
  // The surface's pixels are already Format_RGB32, so the image only borrows them.
  return QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                surface.BytesPerLine(), QImage::Format_RGB32);
}

}  // namespace konturin::picture
