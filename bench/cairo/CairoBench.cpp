// Workloads 1 to 4 and 7 with Cairo: ANTIALIAS_NONE, width 3, round caps and joins, on a 32-bit
// image surface. Cairo has no flood fill. Coordinates get + 0.5 so that the pen is centred on
// pixel centres, as ours is.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "common/Figures.h"
#include "common/HugeFigures.h"
#include "common/Registration.h"

namespace konturin::bench {
namespace {

// Times Cairo drawing sets of figures and registers one benchmark per set. A drawing function goes
// to Run, which makes a Blank, a white surface with the pen set up, and calls the function once
// per iteration. For the huge figures, Huge first draws once on a separate surface and labels the
// benchmark with a check's verdict on the pixels. Nothing clears the surface between iterations,
// so later ones paint over the same figures.
constexpr double kHalf = 0.5;

class Blank {
 public:
  Blank()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)),
        cr_(cairo_create(surface_)) {
    // White is the source only for this paint; the black set last is what every stroke uses, so
    // Painted can take any other colour than white as drawn.
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr_, 3);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgb(cr_, 0, 0, 0);
  }
  ~Blank() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // A copy would hold the same two pointers and release them a second time.
  Blank(const Blank&) = delete;
  Blank& operator=(const Blank&) = delete;

  cairo_t* Context() { return cr_; }
  void Flush() { cairo_surface_flush(surface_); }
  // Call Flush() first.
  bool Painted(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    // RGB24 keeps a pixel in 32 bits with the top 8 unused, so these are masked off before
    // comparing with white. Neither x nor y is checked: both must lie on the surface.
    return (reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu) != 0xFFFFFFu;
  }

 private:
  // Declared before cr_ because members are initialised in this order and cairo_create needs the
  // surface.
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

template <typename Draw>
void Run(benchmark::State& state, Draw draw) {
  Blank blank;
  for (auto _ : state) {
    draw(blank.Context());
    // Cairo may hold drawing back, so the flush keeps all of an iteration's work inside its
    // timing.
    cairo_surface_flush(cairo_get_target(blank.Context()));
  }
}

void Lines(benchmark::State& state) {
  Run(state, [](cairo_t* cr) {
    for (const Segment& s : HundredPixelLines()) {
      cairo_move_to(cr, s.x1 + kHalf, s.y1 + kHalf);
      cairo_line_to(cr, s.x2 + kHalf, s.y2 + kHalf);
      cairo_stroke(cr);
    }
  });
}

void CirclesBench(benchmark::State& state) {
  Run(state, [](cairo_t* cr) {
    for (const CircleFigure& c : Circles()) {
      cairo_arc(cr, c.x + kHalf, c.y + kHalf, c.r, 0, 2 * std::numbers::pi);
      // Stroking also clears the path; otherwise the next arc would be joined to this one by a
      // line.
      cairo_stroke(cr);
    }
  });
}

void Ellipses(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  Run(state, [&boxes](cairo_t* cr) {
    for (const BoxFigure& b : boxes) {
      cairo_save(cr);
      cairo_translate(cr, (b.x1 + b.x2) / 2.0 + kHalf, (b.y1 + b.y2) / 2.0 + kHalf);
      // The unit circle is stretched to the box: x from 10 to 30 gives centre 20.5 and scale 10,
      // so the outline runs from 10.5 to 30.5.
      cairo_scale(cr, std::abs(b.x2 - b.x1) / 2.0, std::abs(b.y2 - b.y1) / 2.0);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      // The path survives the restore, with its points already transformed.
      cairo_restore(cr);  // the pen keeps its width in pixels
      cairo_stroke(cr);
    }
  });
}

void Rectangles(benchmark::State& state, const std::vector<BoxFigure>& boxes) {
  Run(state, [&boxes](cairo_t* cr) {
    for (const BoxFigure& b : boxes) {
      // The differences keep their sign, so corners in either order work: x1 = 30 and x2 = 10
      // start at 30.5 and go 20 left to 10.5.
      cairo_rectangle(cr, b.x1 + kHalf, b.y1 + kHalf, b.x2 - b.x1, b.y2 - b.y1);
      cairo_stroke(cr);
    }
  });
}

// The check is a plain function pointer, so a lambda passed for it must capture nothing. Its
// surface is released before the timed run begins.
template <typename Draw>
void Huge(benchmark::State& state, Draw draw, Verdict (*check)(const PaintedAt&)) {
  {
    Blank blank;
    draw(blank.Context());
    blank.Flush();
    state.SetLabel(check([&](int x, int y) { return blank.Painted(x, y); }).text);
  }
  Run(state, draw);
}

void DrawHugeCircle(cairo_t* cr) {
  cairo_arc(cr, kHugeCentreX + kHalf, kHugeCentreY + kHalf, kHugeRadius, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
}

void DrawCrossingCircle(cairo_t* cr) {
  cairo_arc(cr, kCrossingCentreX + kHalf, kCrossingCentreY + kHalf, kCrossingRadius, 0,
            2 * std::numbers::pi);
  cairo_stroke(cr);
}

void DrawDiagonal(cairo_t* cr) {
  cairo_move_to(cr, kMinCoordinate + kHalf, kMinCoordinate + kHalf);
  cairo_line_to(cr, kMaxCoordinate + kHalf, kMaxCoordinate + kHalf);
  cairo_stroke(cr);
}

// Initialising this constant does the registering as the program starts; the returned value only
// gives it something to hold.
const bool registered = [] {
  Register("lines/Cairo", Lines);
  Register("circles/Cairo", CirclesBench);
  Register("ellipses/Cairo", [](benchmark::State& s) { Ellipses(s, EllipseBoxes()); });
  Register("ellipses_across/Cairo", [](benchmark::State& s) { Ellipses(s, EllipseBoxesAcross()); });
  Register("rectangles/Cairo", [](benchmark::State& s) { Rectangles(s, RectangleBoxes()); });
  Register("rectangles_across/Cairo",
           [](benchmark::State& s) { Rectangles(s, RectangleBoxesAcross()); });
  Register("huge_circle/Cairo",
           [](benchmark::State& state) { Huge(state, DrawHugeCircle, CheckHugeCircle); });
  Register("crossing_circle/Cairo", [](benchmark::State& state) {
    Huge(state, DrawCrossingCircle,
         [](const PaintedAt& p) { return CheckCrossingCircle(p, Slack::Peer); });
  });
  Register("huge_line/Cairo", [](benchmark::State& state) {
    Huge(state, DrawDiagonal, [](const PaintedAt& p) { return CheckDiagonal(p, Slack::Peer); });
  });
  return true;
}();

}  // namespace
}  // namespace konturin::bench
