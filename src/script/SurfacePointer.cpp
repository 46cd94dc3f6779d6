#include "script/SurfacePointer.h"

#include <cstdint>

namespace konturin::script {

int ScriptCoordinate(int pixel, int zoom) {
  // The nearest value is the pixel divided by the zoom, rounded; its point lies at most zoom / 2
  // pixels away. Up to zoom 3 the 3-pixel pen drawn there always covers the pixel; from zoom 4
  // on some pixels lie between the points of two neighbouring values and no command can reach
  // them exactly. Rounding down, not towards zero, keeps that true left of and above the origin,
  // where a pass's current point may stand; 64 bits keep it true at the ends of the range.
  const std::int64_t shifted = std::int64_t{pixel} + zoom / 2;
  std::int64_t value = shifted / zoom;
  if (shifted % zoom < 0) --value;
  return static_cast<int>(value);
}

std::string CoordinatesText(int x_pixel, int y_pixel, int zoom, std::int32_t line) {
  std::string text = "X " + std::to_string(ScriptCoordinate(x_pixel, zoom)) + "  Y " +
                     std::to_string(ScriptCoordinate(y_pixel, zoom));
  if (line > 0) text += "  строка " + std::to_string(line);
  return text;
}

std::string CoordinatesInsertion(int x_pixel, int y_pixel, int zoom) {
  return std::to_string(ScriptCoordinate(x_pixel, zoom)) + ", " +
         std::to_string(ScriptCoordinate(y_pixel, zoom));
}

}  // namespace konturin::script
