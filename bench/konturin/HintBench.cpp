// Workload 16: the hint of a faulty line, as the window's label, the page's note and
// konturin-render ask for it. A line of 20 MB (a word after the last number, a number of 20 MB
// digits, an unknown command of 20 MB) against the pass that meets the same line: the hint reads
// the line once more with the pass's readers, so it may cost about what that pass costs, and
// never more than a few times that. Beside them, an ordinary faulty line.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "common/Registration.h"
#include "konturin/NullCanvas.h"
#include "script/DrawingPass.h"
#include "script/FaultHint.h"
#include "script/LineSource.h"

namespace konturin::bench {
namespace {

constexpr std::size_t kHuge = 20 * 1024 * 1024;

const std::string& HugeLine() {
  static const std::string line = "Окружность 100, 100, 50 " + std::string(kHuge, 'x');
  return line;
}

void Hint(benchmark::State& state, std::string_view line) {
  for (auto _ : state) {
    const std::optional<script::FaultHint> hint = script::HintForLine(line);
    if (!hint || hint->text.size() > script::kLongestHint) {
      state.SkipWithError("no short hint");
      return;
    }
    benchmark::DoNotOptimize(hint->text.data());
  }
}

void HugeLineHint(benchmark::State& state) { Hint(state, HugeLine()); }

void HugeNumberHint(benchmark::State& state) {
  static const std::string line = "Окружность 100, 100, " + std::string(kHuge, '7');
  Hint(state, line);
}

void HugeWordHint(benchmark::State& state) {
  static const std::string line(kHuge, 'x');
  Hint(state, line);
}

void OrdinaryHint(benchmark::State& state) { Hint(state, "Окружнось 100 100, 50"); }

// The pass that stops at the huge line, on a canvas that draws nothing.
void HugeLinePass(benchmark::State& state) {
  NullCanvas canvas;
  script::ViewLineSource lines({HugeLine()});
  for (auto _ : state) {
    script::DrawingPass pass;
    if (pass.DrawOnCanvas(canvas, lines) != script::PassOutcome::Faulted) {
      state.SkipWithError("the line did not fault");
      return;
    }
  }
}

const bool registered = [] {
  Register("hint/huge_line/ours", HugeLineHint);
  Register("hint/huge_line/pass", HugeLinePass);
  Register("hint/huge_number/ours", HugeNumberHint);
  Register("hint/huge_word/ours", HugeWordHint);
  Register("hint/ordinary_line/ours", OrdinaryHint);
  return true;
}();

}  // namespace
}  // namespace konturin::bench
