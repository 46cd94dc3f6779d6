#pragma once

#include <cstdint>
#include <string>

namespace konturin::script {

// The script coordinate of a pixel at a zoom, on the surface or off it: the value whose point,
// drawn at value × zoom, lies nearest the pixel.
int ScriptCoordinate(int pixel, int zoom);

// What the coordinates label shows for the pixel under the pointer: "X 120  Y 85", and
// "  строка 12" after it when `line` (counted from 1) wrote the pixel; 0: no line did.
std::string CoordinatesText(int x_pixel, int y_pixel, int zoom, std::int32_t line = 0);

// What a double-click on the pixel types into the script: "120, 85".
std::string CoordinatesInsertion(int x_pixel, int y_pixel, int zoom);

}  // namespace konturin::script
