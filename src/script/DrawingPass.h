#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "raster/Canvas.h"
#include "script/LineSource.h"

namespace konturin::script {

enum class PassOutcome {
  Completed,            // every line was interpreted
  StoppedAtRemembered,  // stopped silently before the remembered faulty line
  Faulted,              // met a faulty line: ErrorLineNum and ErrorText describe it
  Abandoned,            // told to stop before the end: its picture and state are of no use
};

// The interpreter's state during a pass: the fill colour, the zoom factor and the remembered
// fault. The pen and the current point live in the canvas. What one pass hands to the next is
// kept outside both, as a CarriedState (SurfacePass.h).
class DrawingPass {
 public:
  raster::TGraphicsColor FillColor = raster::clWhite;
  double Scale = 1.0;  // a whole number from 1 to 10
  std::int32_t ErrorLineNum = -1;
  // After a fault: the whole message as the user is shown it, e.g.
  // "Ошибка в команде Эллипс (строка 12)".
  std::string ErrorText;
  // Tells the canvas each line's one-based number before the line draws (Canvas::SetWriter),
  // for a pass that records which line wrote each pixel, or what each line drew.
  bool NamesWriters = false;

  // Runs one pass over the script onto the canvas. On a faulty line it sets ErrorLineNum,
  // completes ErrorText with the line number and returns Faulted; showing the message is the
  // caller's job. Once `abandon` turns true the pass stops within a few hundred lines.
  PassOutcome DrawOnCanvas(raster::Canvas& TheCanvas, LineSource& lines,
                           const std::atomic<bool>* abandon = nullptr);

  // The same loop from line `first` (zero-based) on, numbering the lines as the whole pass does,
  // without the pen reset: what takes up a pass where an earlier one left off, on a canvas that
  // already holds that pass's pen, brush and current point.
  PassOutcome DrawLinesFrom(raster::Canvas& TheCanvas, LineSource& lines, std::int32_t first,
                            const std::atomic<bool>* abandon = nullptr);

 private:
  std::string cmd_;  // the upper-cased line, kept to reuse its buffer from line to line
};

}  // namespace konturin::script
