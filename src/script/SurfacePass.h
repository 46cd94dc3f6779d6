#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"
#include "script/PixelLines.h"
#include "script/TextAlternative.h"

namespace konturin::script {

// What a pass takes over from the pass before it: the canvas's pen, brush and current point,
// the fill colour and the remembered faulty line.
struct CarriedState {
  raster::CanvasState canvas;
  raster::TGraphicsColor FillColor = raster::clWhite;
  std::int32_t ErrorLineNum = -1;
  // The pen is left out: every pass sets it before it draws anything, so two states that differ
  // only in the pen start identical passes.
  friend bool operator==(const CarriedState& a, const CarriedState& b);
};

// A pass's `upto` when it reads the whole script.
inline constexpr std::int32_t kEveryLine = -1;

// Everything else a paint's pass depends on.
struct PassInputs {
  std::uint64_t lines_version = 0;  // the script's text, as the lines' snapshot names it
  double scale = 1.0;
  int width = 0;
  int height = 0;
  raster::TGraphicsColor background = raster::clWhite;
  // The pass stops after this line, counted from 1 as messages count them: its picture and its
  // end state are those of a script of the first `upto` lines. kEveryLine: the whole script.
  std::int32_t upto = kEveryLine;
  friend bool operator==(const PassInputs&, const PassInputs&) = default;
};

// A pass is deterministic: equal requests draw equal pictures and end in equal states.
struct PassRequest {
  PassInputs inputs;
  CarriedState start;
  friend bool operator==(const PassRequest&, const PassRequest&) = default;
};

struct PassReport {
  CarriedState end;
  PassOutcome outcome = PassOutcome::Completed;
  // The whole message of a fault, line number included.
  std::string ErrorText;
};

// One paint's pass: the surface takes the request's size and background, then the script is
// drawn from the request's state. The lines must be those the request's version names.
// With `pixel_lines`, the pass also records which line wrote each pixel; the picture is the
// same. That costs more, so only what shows the record asks for it.
// With `text`, the pass also tells its picture in words (TextAlternative.h); the picture is the
// same, and the plain pass pays nothing for it.
PassReport RunSurfacePass(const PassRequest& request, LineSource& lines, raster::Surface& surface,
                          const std::atomic<bool>* abandon = nullptr,
                          PixelLines* pixel_lines = nullptr, TextAlternative* text = nullptr);

}  // namespace konturin::script
