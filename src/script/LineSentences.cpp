/*
 * Builds the Russian sentence that tells what one script line drew. It joins the numbered label, a
 * phrase picked by the figure, and a full stop. Points and radii are quoted from the arguments as
 * written, while colours, the fill's border and the start of a line from the current point come
 * from the drawn record.
 */
#include "script/LineSentences.h"

#include <cstdint>
#include <string>

#include "script/Arguments.h"
#include "script/ColorNames.h"
#include "script/DrawnLines.h"
#include "script/SurfacePointer.h"

namespace konturin::script {
namespace {

std::string PointText(std::int32_t x, std::int32_t y) {
  return std::to_string(x) + ", " + std::to_string(y);
}

// Reads four numbers, x and y of one corner and then of the other, so the array must hold that
// many.
std::string Corners(const std::int32_t* n) {
  return "с углами " + PointText(n[0], n[1]) + " и " + PointText(n[2], n[3]);
}

std::string WithFeminineColor(std::string figure, raster::TGraphicsColor color) {
  return figure + ", " + ColorPhrase(color, ColorRole::FeminineFigure);
}

std::string WithMasculineColor(std::string figure, raster::TGraphicsColor color) {
  return figure + ", " + ColorPhrase(color, ColorRole::MasculineFigure);
}

// The sentence without its line and its full stop.
std::string FigureText(const DrawnLine& drawn, const std::int32_t* n, int zoom) {
  switch (drawn.figure) {
    case Figure::LineFromCurrentPoint: {
      // The written arguments give only the end point here, so the start is taken from the drawn
      // record and converted with the zoom.
      const std::string from =
          PointText(ScriptCoordinate(drawn.from.x, zoom), ScriptCoordinate(drawn.from.y, zoom));
      return WithFeminineColor("линия от текущей точки " + from + " до " + PointText(n[0], n[1]),
                               drawn.color);
    }
    case Figure::Line:
      return WithFeminineColor("линия от " + PointText(n[0], n[1]) + " до " + PointText(n[2], n[3]),
                               drawn.color);
    case Figure::Circle:
      return WithFeminineColor(
          "окружность, центр " + PointText(n[0], n[1]) + ", радиус " + std::to_string(n[2]),
          drawn.color);
    case Figure::Ellipse:
      return WithMasculineColor("эллипс, вписанный в прямоугольник " + Corners(n), drawn.color);
    case Figure::Rectangle:
      return WithMasculineColor("прямоугольник " + Corners(n), drawn.color);
    // The fill's phrase stands after the switch, so that every path through the function returns a
    // string.
    case Figure::Fill:
      break;
  }
  return "закраска " + ColorPhrase(drawn.color, ColorRole::FillWith) + " от " +
         PointText(n[0], n[1]) + " до " + ColorPhrase(drawn.border, ColorRole::UpToBorder);
}

}  // namespace

std::string LineLabel(std::int64_t line) { return "Строка " + std::to_string(line) + ": "; }

std::string DrawnLineSentence(const DrawnLine& drawn, const CommandArguments& written, int zoom) {
  return LineLabel(drawn.line) + FigureText(drawn, written.numbers, zoom) + ".";
}

}  // namespace konturin::script
