#pragma once

#include <string>
#include <vector>

#include "raster/Color.h"

namespace konturin::script {

// The grid a front end may lay over the surface, in script units: a line every kGridStep, a
// stronger one every kStrongGridStep, and the numbers every kGridLabelStep along the top and
// left edges, where a learner reads the coordinates to type.
inline constexpr int kGridStep = 10;
inline constexpr int kStrongGridStep = 50;
inline constexpr int kGridLabelStep = 100;

struct GridLine {
  int pixel = 0;  // the column of a vertical line, the row of a horizontal one
  bool strong = false;
  friend bool operator==(const GridLine&, const GridLine&) = default;
};

struct GridLabel {
  int pixel = 0;     // the line it names, along its edge
  std::string text;  // the script coordinate of that line
  friend bool operator==(const GridLabel&, const GridLabel&) = default;
};

struct SurfaceGrid {
  std::vector<GridLine> vertical;    // by x, from the left edge
  std::vector<GridLine> horizontal;  // by y, from the top edge
  std::vector<GridLabel> top;        // numbers along the top edge, for the vertical lines
  std::vector<GridLabel> left;       // numbers along the left edge, for the horizontal lines
};

// The lines that fall on a surface of the size at the zoom, each where a script coordinate
// puts its point (coordinate × zoom), 0 included: the origin's lines are the surface's edges.
// The labels start at kGridLabelStep; a 0 at both edges would meet in the corner.
SurfaceGrid GridOf(int width, int height, int zoom);

// How a front end writes the grid's numbers (its lines: script/LessonOverlay.h).
// The numbers: dark figures in a font of kGridLabelPixels pixels, on a light box as high as the
// font's lines and kGridLabelPadding pixels wider than the figures either side. On the top edge
// the box's corner sits kGridLabelGap pixels right of its vertical line, on the left edge
// kGridLabelGap pixels below its horizontal line: it never hides the line it names.
inline constexpr raster::Pixel kGridLabelInk = 0xFF202020;
inline constexpr raster::Pixel kGridLabelBox = 0xFFFFFFFF;
inline constexpr int kGridLabelPixels = 10;
inline constexpr int kGridLabelPadding = 1;
inline constexpr int kGridLabelGap = 2;

}  // namespace konturin::script
