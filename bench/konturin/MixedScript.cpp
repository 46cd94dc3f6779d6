/*
 * Writes a random script and, in step with it, the list of drawing operations that its lines stand
 * for, so the same work can be done with or without the interpreter. Writer appends one text line
 * and one operation at a time, which keeps equal positions in both lists on the same command.
 * MakeMixedScript then cuts the finished text into views, and DrawOperations replays the list on a
 * canvas, tracking the fill colour itself.
 */
#include "konturin/MixedScript.h"

#include <cstdio>

#include "common/Figures.h"

namespace konturin::bench {
namespace {

struct ColorWord {
  const char* word;
  raster::TGraphicsColor color;
};

// AddPenColor and AddFillColor pick a row with Between(0, 7), so a change in the number of rows
// must be matched there.
constexpr ColorWord kColorWords[] = {
    {"ЧЕРНЫЙ", raster::clBlack},      {"черный", raster::clBlack},  {"Красный", raster::clRed},
    {"зеленый", raster::clGreen},     {"ЖЁЛТЫЙ", raster::clYellow}, {"синий", raster::clBlue},
    {"Малиновый", raster::clFuchsia}, {"голубой", raster::clAqua},
};

class Writer {
 public:
  Writer(MixedScript& script, std::uint64_t seed) : script_(script), random_(seed) {}

  // The limits are cumulative, so a command's share is the gap to the limit before it: picks 25 to
  // 39 give a line-to, 15 in 100. A bounded fill adds two lines, the other picks one.
  void AddLine() {
    const int pick = random_.Between(0, 99);
    if (pick < 25) return AddLineCommand();
    if (pick < 40) return AddLineTo();
    if (pick < 45) return AddMoveTo();
    if (pick < 60) return AddCircle();
    if (pick < 70) return AddBox(Operation::Ellipse, Keyword("Эллипс", "эллипс"));
    if (pick < 84) return AddBox(Operation::Rectangle, Keyword("Прямоугольник", "ПРЯМОУГОЛЬНИК"));
    if (pick < 89) return AddPenColor();
    if (pick < 91) return AddFillColor();
    if (pick < 93) return AddBoundedFill();
    if (pick < 98) return Add("// " + std::to_string(random_.Next() % 100000) + " комментарий", {});
    return Add(random_.Between(0, 1) ? "" : "   ", {});
  }

 private:
  const char* Keyword(const char* usual, const char* other) {
    return random_.Between(0, 3) == 0 ? other : usual;
  }

  // Mostly decimal; now and then hexadecimal, which the reader must handle too.
  std::string Number(int value) {
    // Wide enough for the longest int, -2147483648, which takes 11 characters and the closing
    // zero.
    char text[16];
    if (value >= 0 && random_.Between(0, 9) == 0) {
      std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(value));
    } else {
      std::snprintf(text, sizeof text, "%d", value);
    }
    return text;
  }

  int X() { return random_.Between(0, kWidth - 1); }
  int Y() { return random_.Between(0, kHeight - 1); }
  int Size() { return random_.Between(5, 100); }

  // The only place that grows the text and the operations, so they stay in step. Comments and
  // blank lines pass an empty operation to hold their position, and the newline after every line
  // is what the splitting later relies on.
  void Add(std::string line, Operation operation) {
    script_.text += line;
    script_.text += '\n';
    script_.operations.push_back(operation);
  }

  void AddLineCommand() {
    // The line runs up and to the right and may leave the surface: y = 3 with a size of 100 gives
    // y2 = -97.
    const int x = X(), y = Y(), x2 = x + Size(), y2 = y - Size();
    Add(std::string(Keyword("Линия", "линия")) + " " + Number(x) + ", " + Number(y) + ", " +
            Number(x2) + ", " + Number(y2),
        {Operation::Line, {x, y, x2, y2}, 0});
  }

  void AddLineTo() {
    const int x = X(), y = Y();
    Add(std::string(Keyword("Линия к", "ЛИНИЯ К")) + " " + Number(x) + ", " + Number(y),
        {Operation::LineTo, {x, y, 0, 0}, 0});
  }

  void AddMoveTo() {
    const int x = X(), y = Y();
    Add(std::string(Keyword("Установить", "установить")) + " " + Number(x) + ", " + Number(y),
        {Operation::MoveTo, {x, y, 0, 0}, 0});
  }

  void AddCircle() {
    const int x = X(), y = Y(), r = Size();
    Add(std::string(Keyword("Окружность", "окружность")) + " " + Number(x) + ", " + Number(y) +
            ", " + Number(r),
        {Operation::Circle, {x, y, r, 0}, 0});
  }

  void AddBox(Operation::Kind kind, const char* keyword) {
    const int x = X(), y = Y(), x2 = x + Size(), y2 = y + Size();
    Add(std::string(keyword) + " " + Number(x) + ", " + Number(y) + ", " + Number(x2) + ", " +
            Number(y2),
        {kind, {x, y, x2, y2}, 0});
  }

  void AddPenColor() {
    const ColorWord& c = kColorWords[random_.Between(0, 7)];
    // Remembered because a later bounded fill must name this colour as its border.
    pen_ = c.color;
    Add(std::string("Цвет_рисования ") + c.word, {Operation::PenColor, {}, c.color});
  }

  void AddFillColor() {
    const ColorWord& c = kColorWords[random_.Between(0, 7)];
    Add(std::string("Цвет_закраски ") + c.word, {Operation::FillColor, {}, c.color});
  }

  // A rectangle and a fill of its inside, bounded by the pen colour it was just drawn in.
  void AddBoundedFill() {
    // Each side is 12 to 60 pixels long, which leaves room inside the outline for the seed point.
    // With x = 100 and a size of 50, x2 is 135 and the seed's x is 117.
    const int x = X(), y = Y(), x2 = x + 10 + Size() / 2, y2 = y + 10 + Size() / 2;
    AddBoxAt(x, y, x2, y2);
    const char* border = "ЧЕРНЫЙ";
    // The last matching row wins, so black is written in its lower-case form. A match is certain,
    // since pen_ starts as black and otherwise comes from this table.
    for (const ColorWord& c : kColorWords) {
      if (c.color == pen_) border = c.word;
    }
    const int sx = (x + x2) / 2, sy = (y + y2) / 2;
    Add(std::string("Закрасить ") + Number(sx) + ", " + Number(sy) + ", " + border,
        {Operation::Fill, {sx, sy, 0, 0}, pen_});
  }

  void AddBoxAt(int x, int y, int x2, int y2) {
    Add("Прямоугольник " + Number(x) + ", " + Number(y) + ", " + Number(x2) + ", " + Number(y2),
        {Operation::Rectangle, {x, y, x2, y2}, 0});
  }

  MixedScript& script_;
  Random random_;
  raster::TGraphicsColor pen_ = raster::clBlack;
};

}  // namespace

MixedScript MakeMixedScript(int line_count, std::uint64_t seed) {
  MixedScript script;
  Writer writer(script, seed);
  while (static_cast<int>(script.operations.size()) < line_count) writer.AddLine();
  // A bounded fill begun at line_count - 1 leaves one operation too many. It is cut here, and its
  // text line simply gets no view.
  script.operations.resize(static_cast<std::size_t>(line_count));
  // The views are taken once the text has stopped growing.
  std::string_view rest = script.text;
  for (int i = 0; i < line_count; ++i) {
    // Always found, as Add ends each line with a newline; a blank line gives an empty view. The
    // views point into script.text and are good only while that buffer stays in place.
    const std::size_t end = rest.find('\n');
    script.lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return script;
}

void DrawOperations(const std::vector<Operation>& operations, raster::Canvas& canvas) {
  // These starting values must agree with those of the pass, because InterpreterBench compares the
  // two pictures byte for byte.
  raster::TGraphicsColor fill_color = raster::clWhite;
  canvas.SetPenWidth(3);
  canvas.SetPenColor(raster::clBlack);
  for (const Operation& op : operations) {
    const std::int32_t* v = op.v;
    switch (op.kind) {
      case Operation::MoveTo:
        canvas.MoveTo(v[0], v[1]);
        break;
      case Operation::LineTo:
        canvas.LineTo(v[0], v[1]);
        break;
      case Operation::Line:
        canvas.Line(v[0], v[1], v[2], v[3]);
        break;
      case Operation::Circle:
        // Set before each shape, since a Fill in between changes the brush and the shape must stay
        // an outline.
        canvas.SetBrushStyle(raster::BrushStyle::Clear);
        canvas.EllipseC(v[0], v[1], v[2], v[2]);
        break;
      case Operation::Ellipse:
        canvas.SetBrushStyle(raster::BrushStyle::Clear);
        canvas.Ellipse(v[0], v[1], v[2], v[3]);
        break;
      case Operation::Rectangle:
        canvas.SetBrushStyle(raster::BrushStyle::Clear);
        canvas.Rectangle(v[0], v[1], v[2], v[3]);
        break;
      case Operation::PenColor:
        canvas.SetPenColor(op.color);
        break;
      case Operation::FillColor:
        // Only stored; it reaches the canvas at the next Fill.
        fill_color = op.color;
        break;
      case Operation::Fill:
        canvas.SetBrushColor(fill_color);
        // Here op.color is the border that stops the fill, while the paint is fill_color.
        canvas.FloodFill(v[0], v[1], op.color);
        break;
      case Operation::None:
        break;
    }
  }
}

}  // namespace konturin::bench
