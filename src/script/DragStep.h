#pragma once

#include "script/HandleEdit.h"
#include "script/LineHandles.h"

namespace konturin::script {

// The step of a drag in script units, from the surface pixel where it began to the pixel under
// the pointer, at the pass's zoom: the difference of their script coordinates (ScriptCoordinate
// in SurfacePointer.h), so the zoom decides only how far the pointer travels for one unit.
Step PointerStep(int from_x, int from_y, int to_x, int to_y, int zoom);

// The step changed so that `anchor` (the dragged handle; for a whole figure, its first handle)
// lands on the nearest whole multiple of kGridStep in each direction: the drag with the grid on.
// A radius handle snapped this way gives the radius to the snapped point.
Step SnappedStep(const Handle& anchor, Step step);

}  // namespace konturin::script
