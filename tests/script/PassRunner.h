#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "RecordingCanvas.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"

namespace konturin::script::testing {

// One window's interpreter state and one recording canvas, both kept across passes.
struct PassRunner {
  DrawingPass pass;
  RecordingCanvas canvas;

  PassOutcome Run(std::vector<std::string_view> lines) {
    canvas.calls.clear();
    ViewLineSource source(std::move(lines));
    return pass.DrawOnCanvas(canvas, source);
  }

  // The calls the script's lines made, after the pen reset that opens every pass.
  std::vector<std::string> Drawn() const {
    const auto& calls = canvas.calls;
    if (calls.size() < 2 || calls[0] != "SetPenWidth(3)" || calls[1] != "SetPenColor(000000)") {
      return {"<no pen reset>"};
    }
    return {calls.begin() + 2, calls.end()};
  }
};

}  // namespace konturin::script::testing
