#pragma once

#include <cstdint>
#include <vector>

#include "raster/Box.h"
#include "raster/EllipseBand.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Ellipses and circles. The outline is every pixel whose centre lies within the pen's width / 2
// of the ellipse, as for lines (EllipseBand tells the rows). A border fill seeded inside cannot
// leak through it, whatever the box: a step between two 4-neighbours that crosses the curve
// has one end within half a pixel of it, and every pixel within width / 2 >= 1/2 is painted
// (an ellipse's rows err only outwards, by far less than a pixel). A fill moves only between
// pixels of the surface, so cutting the figure at the surface's edge opens no gap.
// Holds its row buffers between calls so that drawing allocates nothing once warmed up.
class EllipseRaster {
 public:
  // Paints D, the filled digital ellipse of the box (see Rows), with the pixel.
  void PaintInterior(const Ink& ink, const Box& box);
  // Paints the outline with the pen; a box of zero width or height draws the segment.
  void PaintOutline(const Ink& ink, const Box& box, const PenDisc& pen);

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

  EllipseBand band_;
  std::vector<EllipseBand::Ends> ends_;
};

}  // namespace konturin::raster
