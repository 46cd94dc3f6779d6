#include "script/DragStep.h"

#include <cstdint>

#include "script/SurfaceGrid.h"
#include "script/SurfacePointer.h"

namespace konturin::script {
namespace {

// The multiple of kGridStep nearest `value`, halves upwards, left of the origin as right of it.
std::int64_t NearestGridLine(std::int64_t value) {
  const std::int64_t shifted = value + kGridStep / 2;
  std::int64_t lines = shifted / kGridStep;
  if (shifted % kGridStep < 0) --lines;
  return lines * kGridStep;
}

}  // namespace

Step PointerStep(int from_x, int from_y, int to_x, int to_y, int zoom) {
  return {std::int64_t{ScriptCoordinate(to_x, zoom)} - ScriptCoordinate(from_x, zoom),
          std::int64_t{ScriptCoordinate(to_y, zoom)} - ScriptCoordinate(from_y, zoom)};
}

Step SnappedStep(const Handle& anchor, Step step) {
  return {NearestGridLine(anchor.x + step.dx) - anchor.x,
          NearestGridLine(anchor.y + step.dy) - anchor.y};
}

}  // namespace konturin::script
