// Any bytes as a script: the first byte picks the zoom (1 to 10), the rest is split into lines
// at LF (a CR stays in its line, as any other byte would). The script is drawn twice, as two
// repaints of the window would, on a small surface and on a 1 x 1 one. No pass may crash, touch
// memory it does not own, hit undefined behaviour, or take long, however large the coordinates;
// the faulty line's hint must come, and be short.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "raster/Color.h"
#include "raster/RasterCanvas.h"
#include "raster/Surface.h"
#include "script/DrawingPass.h"
#include "script/FaultHint.h"
#include "script/LineSource.h"
#include "script/Messages.h"

namespace konturin::fuzz {
namespace {

// A pass over a few thousand bytes on these surfaces takes well under a millisecond, even with
// the sanitizers; a second means a figure or a fill did work that its visible part does not
// explain.
constexpr auto kSlowPass = std::chrono::seconds(1);
constexpr int kPassesPerSurface = 2;

std::vector<std::string_view> SplitAtLineFeeds(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The faulty line's hint, as the window and the page ask for it: there is one unless the fault
// was the platform's, and a line of any size gets a short one.
void CheckHint(std::string_view line, std::string_view message) {
  const std::optional<script::FaultHint> hint = script::HintForLine(line);
  FUZZ_CHECK(hint.has_value() || message.starts_with(script::kUnknownError));
  if (hint) FUZZ_CHECK(!hint->text.empty() && hint->text.size() <= script::kLongestHint);
}

void DrawTwice(const std::vector<std::string_view>& lines, double zoom, int width, int height) {
  raster::Surface surface(width, height);
  surface.Erase(0xEFEFEF);
  raster::RasterCanvas canvas(surface);
  script::DrawingPass pass;
  pass.Scale = zoom;
  script::ViewLineSource source(lines);
  for (int round = 0; round < kPassesPerSurface; ++round) {
    const auto start = std::chrono::steady_clock::now();
    const script::PassOutcome outcome = pass.DrawOnCanvas(canvas, source);
    const auto took = std::chrono::steady_clock::now() - start;
    if (took > kSlowPass) {
      std::fprintf(stderr, "a pass on %dx%d at zoom %g took %lld ms\n", width, height, zoom,
                   static_cast<long long>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
      FUZZ_CHECK(took <= kSlowPass);
    }
    // The state a fault leaves must be what the window shows: a line inside the script and a
    // message that names it.
    if (outcome == script::PassOutcome::Faulted) {
      FUZZ_CHECK(pass.ErrorLineNum >= 0 && pass.ErrorLineNum < static_cast<int>(lines.size()));
      FUZZ_CHECK(!pass.ErrorText.empty());
      CheckHint(lines[static_cast<std::size_t>(pass.ErrorLineNum)], pass.ErrorText);
    }
  }
}

}  // namespace
}  // namespace konturin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const double zoom = 1 + data[0] % 10;
  const std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string_view> lines = konturin::fuzz::SplitAtLineFeeds(script);
  konturin::fuzz::DrawTwice(lines, zoom, 48, 32);
  konturin::fuzz::DrawTwice(lines, zoom, 1, 1);
  return 0;
}
