#include "script/SurfaceGrid.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "script/Scaling.h"

namespace konturin::script {
namespace {

void AlongOneEdge(int length, int zoom, std::vector<GridLine>& lines,
                  std::vector<GridLabel>& labels) {
  for (int coordinate = 0;; coordinate += kGridStep) {
    // Where the pass draws the coordinate's point, so that a line of the script lies on the grid.
    const int pixel = Scaled(coordinate, zoom);
    if (pixel >= length) break;
    lines.push_back({pixel, coordinate % kStrongGridStep == 0});
    if (coordinate > 0 && coordinate % kGridLabelStep == 0) {
      labels.push_back({pixel, std::to_string(coordinate)});
    }
  }
}

}  // namespace

raster::Pixel GridTone(raster::Pixel beneath) {
  // WCAG's relative luminance, in millionths, of each 8-bit sRGB level.
  static const std::array<std::int32_t, 256> linear = [] {
    std::array<std::int32_t, 256> table{};
    for (int level = 0; level < 256; ++level) {
      const double c = level / 255.0;
      const double l = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      table[static_cast<std::size_t>(level)] = static_cast<std::int32_t>(std::lround(l * 1e6));
    }
    return table;
  }();
  static const std::int64_t threshold = [] {
    // The luminance at which both tones stand out equally: (L + 0.05)² = (Ld + 0.05)(Ll + 0.05).
    const auto luminance = [](raster::Pixel p) {
      return 0.2126 * linear[(p >> 16) & 0xFF] + 0.7152 * linear[(p >> 8) & 0xFF] +
             0.0722 * linear[p & 0xFF];
    };
    const double dark = luminance(kGridDark) / 1e6 + 0.05;
    const double light = luminance(kGridLight) / 1e6 + 0.05;
    return static_cast<std::int64_t>(std::lround((std::sqrt(dark * light) - 0.05) * 1e10));
  }();
  // In ten-thousandths of the weights, so the sum stays in integers.
  const std::int64_t l = 2126LL * linear[(beneath >> 16) & 0xFF] +
                         7152LL * linear[(beneath >> 8) & 0xFF] + 722LL * linear[beneath & 0xFF];
  return l > threshold ? kGridDark : kGridLight;
}

void DrawGridLines(const SurfaceGrid& grid, raster::Surface& shown) {
  const int width = shown.Width();
  const int height = shown.Height();
  enum Kind : std::uint8_t { kNone, kLight, kStrong };
  std::vector<std::uint8_t> columns(static_cast<std::size_t>(width), kNone);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(height), kNone);
  for (const GridLine& line : grid.vertical) {
    if (line.pixel >= 0 && line.pixel < width) {
      columns[static_cast<std::size_t>(line.pixel)] = line.strong ? kStrong : kLight;
    }
  }
  for (const GridLine& line : grid.horizontal) {
    if (line.pixel >= 0 && line.pixel < height) {
      rows[static_cast<std::size_t>(line.pixel)] = line.strong ? kStrong : kLight;
    }
  }
  const auto toned = [&](int x, int y) {
    const std::uint8_t column = columns[static_cast<std::size_t>(x)];
    const std::uint8_t row = rows[static_cast<std::size_t>(y)];
    return column == kStrong || row == kStrong || (row == kLight && x % 2 == 0) ||
           (column == kLight && y % 2 == 0);
  };
  // The rows take the crossings; the columns what lies between the rows.
  for (int y = 0; y < height; ++y) {
    raster::Pixel* pixels = shown.Row(y);
    if (rows[static_cast<std::size_t>(y)] != kNone) {
      for (int x = 0; x < width; ++x) {
        if (toned(x, y)) pixels[x] = GridTone(pixels[x]);
      }
      continue;
    }
    for (const GridLine& line : grid.vertical) {
      if (line.pixel >= 0 && line.pixel < width && toned(line.pixel, y)) {
        pixels[line.pixel] = GridTone(pixels[line.pixel]);
      }
    }
  }
}

SurfaceGrid GridOf(int width, int height, int zoom) {
  SurfaceGrid grid;
  if (zoom < 1) return grid;
  AlongOneEdge(width, zoom, grid.vertical, grid.top);
  AlongOneEdge(height, zoom, grid.horizontal, grid.left);
  return grid;
}

}  // namespace konturin::script
