// pixel_digest: draws a large fixed set of figures, fills and scripts and prints a digest of
// the pixels after each group. Built against two versions of src/ (compare-pixels.sh), it shows
// whether a change to the canvas or the interpreter moved a single pixel.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/Figures.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"

namespace konturin::bench {
namespace {

class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
  }
  void Add(const raster::Surface& surface) {
    Add(surface.Bits(), static_cast<std::size_t>(surface.BytesPerLine()) * surface.Height());
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void Print(const std::string& name, const Digest& digest) {
  std::printf("%-40s %016llx\n", name.c_str(), static_cast<unsigned long long>(digest.Value()));
}

// A coordinate from one of several ranges: near the surface, far off it, anywhere in 32 bits.
int Coordinate(Random& random, int size) {
  switch (random.Between(0, 6)) {
    case 0:
      return random.Between(-2147483647 - 1, 2147483647);
    case 6:  // up to where lines change from exact stepping to estimates, and a little beyond
      return random.Between(-(1 << 28) - 3, (1 << 28) + 3);
    case 1:
      return random.Between(-100000, 100000);
    case 2:
      return random.Between(-2147483647 - 1, -2147483000) + random.Between(0, 1) * 2147483647;
    default:
      return random.Between(-8, size + 8);
  }
}

int Extent(Random& random) {
  switch (random.Between(0, 4)) {
    case 0:
      return random.Between(0, 3);
    case 1:
      return random.Between(-2147483647, 2147483647);
    default:
      return random.Between(-300, 300);
  }
}

const raster::TGraphicsColor kColors[] = {raster::clBlack, raster::clRed,   raster::clGreen,
                                          raster::clBlue,  raster::clWhite, raster::clYellow};

raster::TGraphicsColor AnyColor(Random& random) { return kColors[random.Between(0, 5)]; }

// One random operation on the canvas, with a random pen and brush.
void RandomOperation(Random& random, raster::RasterCanvas& canvas, int w, int h) {
  if (random.Between(0, 9) == 0) canvas.SetPenWidth(random.Between(-1, 9));
  canvas.SetPenColor(AnyColor(random));
  if (random.Between(0, 3) == 0) canvas.SetBrushColor(AnyColor(random));
  if (random.Between(0, 3) == 0) canvas.SetBrushStyle(raster::BrushStyle::Clear);
  const int x = Coordinate(random, w);
  const int y = Coordinate(random, h);
  switch (random.Between(0, 6)) {
    case 0:
      canvas.LineTo(x, y);
      break;
    case 1: {
      const bool near = random.Between(0, 1) == 0;
      canvas.Line(x, y, near ? x + Extent(random) : Coordinate(random, w),
                  near ? y + Extent(random) : Coordinate(random, h));
      break;
    }
    case 2:
      canvas.EllipseC(x, y, Extent(random), random.Between(0, 1) ? Extent(random) : 0);
      break;
    case 3:
      canvas.Ellipse(x, y, x + Extent(random), y + Extent(random));
      break;
    case 4:
      canvas.Rectangle(x, y, x + Extent(random), y + Extent(random));
      break;
    case 5:
      canvas.MoveTo(x, y);
      break;
    default:
      canvas.FloodFill(random.Between(-2, w + 1), random.Between(-2, h + 1), AnyColor(random));
      break;
  }
}

void RandomCanvas(int w, int h, int groups, int per_group, std::uint64_t seed) {
  Random random(seed);
  raster::Surface surface(w, h);
  surface.Erase(0xEFEFEF);
  raster::RasterCanvas canvas(surface);
  for (int g = 0; g < groups; ++g) {
    Digest digest;
    for (int i = 0; i < per_group; ++i) {
      RandomOperation(random, canvas, w, h);
      digest.Add(surface);
    }
    const raster::Point p = canvas.CurrentPoint();
    digest.Add(&p, sizeof p);
    Print("random " + std::to_string(w) + "x" + std::to_string(h) + " #" + std::to_string(g),
          digest);
  }
}

void Workloads() {
  raster::Surface surface(kWidth, kHeight);
  raster::RasterCanvas canvas(surface);
  canvas.SetPenWidth(3);
  canvas.SetBrushStyle(raster::BrushStyle::Clear);
  // Draws every figure of the workload, each in the next of the four colours, on a white
  // surface, and prints the picture's digest.
  const auto run = [&](const char* name, const auto& figures, auto draw) {
    surface.Erase(raster::clWhite);
    int i = 0;
    for (const auto& figure : figures) {
      canvas.SetPenColor(kColors[i++ % 4]);
      draw(figure);
    }
    Digest digest;
    digest.Add(surface);
    Print(name, digest);
  };
  run("workload lines", HundredPixelLines(),
      [&](const Segment& s) { canvas.Line(s.x1, s.y1, s.x2, s.y2); });
  run("workload circles", Circles(),
      [&](const CircleFigure& c) { canvas.EllipseC(c.x, c.y, c.r, c.r); });
  run("workload ellipses", EllipseBoxes(),
      [&](const BoxFigure& b) { canvas.Ellipse(b.x1, b.y1, b.x2, b.y2); });
  run("workload rectangles", RectangleBoxes(),
      [&](const BoxFigure& b) { canvas.Rectangle(b.x1, b.y1, b.x2, b.y2); });
  run("workload ellipses across", EllipseBoxesAcross(),
      [&](const BoxFigure& b) { canvas.Ellipse(b.x1, b.y1, b.x2, b.y2); });
  run("workload rectangles across", RectangleBoxesAcross(),
      [&](const BoxFigure& b) { canvas.Rectangle(b.x1, b.y1, b.x2, b.y2); });
}

// Random scripts of good and bad lines through the pass, at every zoom.
void Scripts() {
  const char* kTemplates[] = {
      "Линия %d, %d, %d, %d",
      "линия к %d,%d",
      "Окружность %d, %d, %d",
      "Эллипс %d, %d, %d, %d",
      "Прямоугольник %d, %d, %d, %d",
      "Установить %d, %d",
      "Закрасить %d, %d, ЧЕРНЫЙ",
      "Цвет_рисования КРАСНЫЙ",
      "Цвет_закраски синий",
      "// comment %d",
      "Линия %d, %d",
      "Окружность %d, , %d",
  };
  Random random(77);
  for (int zoom = 1; zoom <= 10; ++zoom) {
    std::vector<std::string> text;
    for (int i = 0; i < 400; ++i) {
      char line[160];
      const int pick = random.Between(0, 11);
      const int bad = random.Between(0, 60) == 0 ? 1 : 0;
      std::snprintf(line, sizeof line, kTemplates[pick + bad > 11 ? 11 : pick + bad],
                    random.Between(-50, 700), random.Between(-50, 500), random.Between(-50, 700),
                    random.Between(-50, 500));
      text.emplace_back(line);
    }
    std::vector<std::string_view> views(text.begin(), text.end());
    script::ViewLineSource lines(views);
    raster::Surface surface(640, 480);
    raster::RasterCanvas canvas(surface);
    script::DrawingPass pass;
    pass.Scale = zoom;
    Digest digest;
    for (int p = 0; p < 3; ++p) {
      surface.Erase(0xEFEFEF);
      pass.DrawOnCanvas(canvas, lines);
      digest.Add(surface);
      digest.Add(pass.ErrorText.data(), pass.ErrorText.size());
      digest.Add(&pass.ErrorLineNum, sizeof pass.ErrorLineNum);
    }
    Print("script zoom " + std::to_string(zoom), digest);
  }
}

// Every segment between two points of a small grid around a small surface, at several widths,
// each on a fresh surface: every slope, cap and clipping case near the edges.
void GridSegments() {
  for (const int width : {1, 2, 3, 4, 5, 8}) {
    raster::Surface surface(10, 9);
    raster::RasterCanvas canvas(surface);
    canvas.SetPenWidth(width);
    Digest digest;
    for (int x1 = -4; x1 <= 13; ++x1) {
      for (int y1 = -4; y1 <= 12; ++y1) {
        for (int x2 = -4; x2 <= 13; ++x2) {
          for (int y2 = -4; y2 <= 12; ++y2) {
            surface.Erase(raster::clWhite);
            canvas.Line(x1, y1, x2, y2);
            digest.Add(surface);
          }
        }
      }
    }
    Print("grid segments width " + std::to_string(width), digest);
  }
}

// Every box between two points of a small grid, as an ellipse and as a rectangle with a solid
// brush, at several widths.
void GridBoxes() {
  for (const int width : {1, 2, 3, 4, 5, 8}) {
    raster::Surface surface(10, 9);
    raster::RasterCanvas canvas(surface);
    canvas.SetPenWidth(width);
    canvas.SetBrushColor(raster::clRed);
    Digest digest;
    for (int x1 = -4; x1 <= 13; ++x1) {
      for (int y1 = -4; y1 <= 12; ++y1) {
        for (int x2 = -4; x2 <= 13; ++x2) {
          for (int y2 = -4; y2 <= 12; ++y2) {
            surface.Erase(raster::clWhite);
            canvas.Ellipse(x1, y1, x2, y2);
            digest.Add(surface);
            surface.Erase(raster::clWhite);
            canvas.Rectangle(x1, y1, x2, y2);
            digest.Add(surface);
          }
        }
      }
    }
    Print("grid boxes width " + std::to_string(width), digest);
  }
}

}  // namespace
}  // namespace konturin::bench

int main() {
  using namespace konturin::bench;
  GridSegments();
  GridBoxes();
  Workloads();
  Scripts();
  RandomCanvas(1, 1, 2, 500, 11);
  RandomCanvas(7, 5, 10, 2000, 12);
  RandomCanvas(64, 48, 20, 2000, 13);
  RandomCanvas(301, 199, 20, 500, 14);
  return 0;
}
