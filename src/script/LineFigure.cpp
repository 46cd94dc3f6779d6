#include "script/LineFigure.h"

namespace konturin::script {
namespace {

// A quarter of the pixel's colour and three quarters of the face's, channel by channel.
raster::Pixel Faded(raster::Pixel pixel, raster::Pixel face) {
  raster::Pixel faded = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const std::uint32_t channel = (pixel >> shift) & 0xFFu;
    const std::uint32_t towards = (face >> shift) & 0xFFu;
    faded |= ((channel + 3 * towards + 2) / 4) << shift;
  }
  return faded;
}

}  // namespace

void ShowLineFigure(raster::Surface& view, const PixelLines& writers, std::int32_t line,
                    raster::TGraphicsColor face) {
  const raster::Pixel face_pixel = raster::ToPixel(face);
  for (int y = 0; y < view.Height(); ++y) {
    raster::Pixel* row = view.Row(y);
    for (int x = 0; x < view.Width(); ++x) {
      if (writers.LineAt(x, y) != line) row[x] = Faded(row[x], face_pixel);
    }
  }
}

}  // namespace konturin::script
