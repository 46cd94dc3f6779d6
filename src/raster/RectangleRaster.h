#pragma once

#include <cstdint>

#include "raster/Box.h"
#include "raster/PenDisc.h"
#include "raster/Spans.h"
#include "raster/Surface.h"

namespace konturin::raster {

// Paints every pixel of the box, edges included.
void PaintBoxArea(const Ink& ink, const Box& box);

// Paints the union of the four edge capsules: every pixel whose centre lies within the pen's
// half width of an edge. For width 3 that is a frame three pixels thick centred on the edges.
void PaintFrame(const Ink& ink, const Box& box, const PenDisc& pen);

// The rows first..last of that frame (rows of the surface), each row worked out on its own:
// what PaintFrame paints faster where many rows are alike.
void PaintFrameRows(const Ink& ink, const Box& box, const PenDisc& pen, std::int64_t first,
                    std::int64_t last);

}  // namespace konturin::raster
