#include "script/Handlers.h"

#include "raster/Canvas.h"
#include "script/Arguments.h"
#include "script/DrawingPass.h"

namespace konturin::script {

using raster::BrushStyle;
using raster::Canvas;

void ParseMoveTo(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.MoveTo(n[0], n[1]);
}

void ParseLineTo(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.LineTo(n[0], n[1]);
}

void ParseLine(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.Line(n[0], n[1], n[2], n[3]);
}

// Outlines only: a hollow brush leaves whatever lies inside the figure as it was.
void ParseCircle(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.EllipseC(n[0], n[1], n[2], n[2]);
}

void ParseEllipse(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.Ellipse(n[0], n[1], n[2], n[3]);
}

void ParseRectangle(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.Rectangle(n[0], n[1], n[2], n[3]);
}

void ParseSetColor(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& /*pass*/) {
  TheCanvas.SetPenColor(arguments.color);
}

// The colour waits in the pass until a fill uses it: the brush itself changes only then.
void ParseSetFillColor(const CommandArguments& arguments, Canvas& /*TheCanvas*/,
                       DrawingPass& pass) {
  pass.FillColor = arguments.color;
}

void ParseFill(const CommandArguments& arguments, Canvas& TheCanvas, DrawingPass& pass) {
  const auto& n = arguments.numbers;
  TheCanvas.SetBrushColor(pass.FillColor);
  TheCanvas.FloodFill(n[0], n[1], arguments.color);
}

}  // namespace konturin::script
