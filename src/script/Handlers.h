#pragma once

#include "raster/Canvas.h"
#include "script/Arguments.h"
#include "script/DrawingPass.h"

namespace konturin::script {

// The command handlers. Each carries out its command with the arguments that its row of the
// command table (script/Language.h) has read and checked, so none of them can fail.
using Handler = void (*)(const CommandArguments& arguments, raster::Canvas& TheCanvas,
                         DrawingPass& pass);

void ParseMoveTo(const CommandArguments& arguments, raster::Canvas& TheCanvas, DrawingPass& pass);
void ParseLineTo(const CommandArguments& arguments, raster::Canvas& TheCanvas, DrawingPass& pass);
void ParseLine(const CommandArguments& arguments, raster::Canvas& TheCanvas, DrawingPass& pass);
void ParseCircle(const CommandArguments& arguments, raster::Canvas& TheCanvas, DrawingPass& pass);
void ParseEllipse(const CommandArguments& arguments, raster::Canvas& TheCanvas, DrawingPass& pass);
void ParseRectangle(const CommandArguments& arguments, raster::Canvas& TheCanvas,
                    DrawingPass& pass);
void ParseSetColor(const CommandArguments& arguments, raster::Canvas& TheCanvas, DrawingPass& pass);
void ParseSetFillColor(const CommandArguments& arguments, raster::Canvas& TheCanvas,
                       DrawingPass& pass);
void ParseFill(const CommandArguments& arguments, raster::Canvas& TheCanvas, DrawingPass& pass);

}  // namespace konturin::script
