#pragma once

#include <string_view>

#include "raster/Canvas.h"
#include "script/DrawingPass.h"

namespace konturin::script {

// The command handlers. Each reads its arguments from its own copy of `Params` and acts only
// when all of them are good and nothing is left over; otherwise it puts its message in
// `Form.ErrorText`, changes nothing else and returns false.
using Handler = bool (*)(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);

bool ParseMoveTo(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseLineTo(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseLine(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseCircle(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseEllipse(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseRectangle(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseSetColor(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseSetFillColor(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);
bool ParseFill(std::string_view Params, raster::Canvas& TheCanvas, DrawingPass& Form);

}  // namespace konturin::script
