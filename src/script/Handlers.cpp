#include "script/Handlers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "raster/Canvas.h"
#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/DrawingPass.h"
#include "script/Scaling.h"

namespace konturin::script {
namespace {

using raster::BrushStyle;
using raster::Canvas;
using raster::TGraphicsColor;

bool Fail(DrawingPass& Form, std::string_view message) {
  Form.ErrorText = message;
  return false;
}

template <std::size_t N>
struct Coordinates {
  std::int32_t v[N] = {};
};

// Reads N integers and scales them. Scaling cannot fail, so doing it while reading changes
// nothing a failed command could leave behind.
template <std::size_t N>
bool ReadCoordinates(std::string_view& Params, double scale, Coordinates<N>& out) {
  for (std::int32_t& value : out.v) {
    if (!CutInt(Params, value)) return false;
    value = Scaled(value, scale);
  }
  return true;
}

}  // namespace

bool ParseMoveTo(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  Coordinates<2> p;
  if (!ReadCoordinates(Params, Form.Scale, p) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Установить");
  }
  TheCanvas.MoveTo(p.v[0], p.v[1]);
  return true;
}

bool ParseLineTo(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  Coordinates<2> p;
  if (!ReadCoordinates(Params, Form.Scale, p) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Линия к");
  }
  TheCanvas.LineTo(p.v[0], p.v[1]);
  return true;
}

bool ParseLine(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  Coordinates<4> p;
  if (!ReadCoordinates(Params, Form.Scale, p) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Линия");
  }
  TheCanvas.Line(p.v[0], p.v[1], p.v[2], p.v[3]);
  return true;
}

bool ParseCircle(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  Coordinates<3> p;
  if (!ReadCoordinates(Params, Form.Scale, p) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Окружность");
  }
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.EllipseC(p.v[0], p.v[1], p.v[2], p.v[2]);
  return true;
}

bool ParseEllipse(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  Coordinates<4> p;
  if (!ReadCoordinates(Params, Form.Scale, p) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Эллипс");
  }
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.Ellipse(p.v[0], p.v[1], p.v[2], p.v[3]);
  return true;
}

bool ParseRectangle(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  Coordinates<4> p;
  if (!ReadCoordinates(Params, Form.Scale, p) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Прямоугольник");
  }
  TheCanvas.SetBrushStyle(BrushStyle::Clear);
  TheCanvas.Rectangle(p.v[0], p.v[1], p.v[2], p.v[3]);
  return true;
}

bool ParseSetColor(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  TGraphicsColor color = 0;
  if (!CutColor(Params, color) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Цвет_рисования");
  }
  TheCanvas.SetPenColor(color);
  return true;
}

bool ParseSetFillColor(std::string_view Params, Canvas& /*TheCanvas*/, DrawingPass& Form) {
  TGraphicsColor color = 0;
  if (!CutColor(Params, color) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Цвет_закраски");
  }
  Form.FillColor = color;
  return true;
}

bool ParseFill(std::string_view Params, Canvas& TheCanvas, DrawingPass& Form) {
  Coordinates<2> seed;
  TGraphicsColor border = 0;
  if (!ReadCoordinates(Params, Form.Scale, seed) || !CutColor(Params, border) || !Params.empty()) {
    return Fail(Form, "Ошибка в команде Закрасить");
  }
  TheCanvas.SetBrushColor(Form.FillColor);
  TheCanvas.FloodFill(seed.v[0], seed.v[1], border);
  return true;
}

}  // namespace konturin::script
