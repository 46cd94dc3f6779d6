#include "script/SurfaceGrid.h"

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

SurfaceGrid GridOf(int width, int height, int zoom) {
  SurfaceGrid grid;
  if (zoom < 1) return grid;
  AlongOneEdge(width, zoom, grid.vertical, grid.top);
  AlongOneEdge(height, zoom, grid.horizontal, grid.left);
  return grid;
}

}  // namespace konturin::script
