#pragma once

#include <cstdint>
#include <vector>

#include "raster/Box.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Ellipses drawn so that a border fill cannot leak through their outline, whatever the box:
// D, the filled digital ellipse of the box, has row spans that nest (each step of the row
// formula is monotone and symmetric about the middle row), so the pixels of D with a
// 4-neighbour outside D form a closed curve; the outline is that curve widened by the pen.
// Holds its row buffers between calls so that drawing allocates nothing once warmed up.
class EllipseRaster {
 public:
  // Paints D with the pixel.
  void PaintInterior(Surface& surface, const Box& box, Pixel pixel);
  // Paints the curve widened by the pen's disc.
  void PaintOutline(Surface& surface, const Box& box, const PenDisc& pen, Pixel pixel);

 private:
  // Row j's span of D, clamped to [xmin, xmax]; nothing outside the rows t..b.
  class Rows {
   public:
    Rows(const Box& box, std::int64_t xmin, std::int64_t xmax);
    Span Row(std::int64_t j) const;

   private:
    Box box_;
    std::int64_t xmin_, xmax_;
    double cx_, a_;
  };

  struct CurveRow {
    Span left;
    Span right;
  };

  static void CurveOf(Span above, Span row, Span below, CurveRow& curve);
  void GatherOutlineRow(std::int64_t j, std::int64_t first_curve_row, const PenDisc& pen);

  std::vector<Span> d_rows_;
  std::vector<CurveRow> curve_rows_;
  std::vector<Span> out_;
};

}  // namespace konturin::raster
