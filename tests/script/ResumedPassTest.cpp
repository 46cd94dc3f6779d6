// A pass taken up below the lines above a line draws what the whole pass draws, pixel for pixel,
// whatever the line and the lines after it then hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "script/HandleEdit.h"
#include "script/LineSource.h"
#include "script/ResumedPass.h"
#include "script/SurfacePass.h"
#include "support/ScriptLines.h"

namespace konturin::script {
namespace {

using Script = std::vector<std::string>;

bool SamePixels(const raster::Surface& a, const raster::Surface& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Bits(), b.Bits(),
                     static_cast<std::size_t>(a.BytesPerLine()) *
                         static_cast<std::size_t>(a.Height())) == 0;
}

// Views of a script's lines, taken when the lines have stopped changing.
ViewLineSource Source(const Script& script) {
  return ViewLineSource(std::vector<std::string_view>(script.begin(), script.end()));
}

// The script once its line `at` has been dragged: moved when it has handles, else replaced.
Script Dragged(Script script, std::size_t at, const std::string& otherwise) {
  if (at >= script.size()) return script;
  const auto moved = MoveFigure(script[at], {7, -5});
  script[at] = moved ? *moved : otherwise;
  return script;
}

// For every line of the script: the point taken before it, then the pass taken up there over
// the script as it was and as a drag of that line leaves it, each against the whole pass.
void ExpectResumedLikeWhole(const Script& script, const PassRequest& request,
                            const std::string& replacement, const std::string& name) {
  for (std::size_t at = 0; at <= script.size(); ++at) {
    ViewLineSource original = Source(script);
    const ResumedPass resumed(request, original, static_cast<std::int32_t>(at));
    const Script dragged = Dragged(script, at, replacement);
    for (const Script* lines : {&script, &dragged}) {
      ViewLineSource source = Source(*lines);
      raster::Surface whole, taken_up;
      const PassReport expected = RunSurfacePass(request, source, whole);
      const PassReport report = resumed.Resume(source, taken_up);
      const std::string where =
          name + " split at line " + std::to_string(at) + (lines == &dragged ? ", dragged" : "");
      ASSERT_TRUE(SamePixels(taken_up, whole)) << where;
      ASSERT_EQ(report.outcome, expected.outcome) << where;
      ASSERT_EQ(report.ErrorText, expected.ErrorText) << where;
      ASSERT_TRUE(report.end == expected.end) << where;
      ASSERT_EQ(report.end.canvas, expected.end.canvas) << where;  // the pen too
    }
  }
}

PassRequest Request(int zoom, int width, int height) {
  PassRequest request;
  request.inputs = {
      .scale = static_cast<double>(zoom), .width = width, .height = height, .background = 0xEFEFEF};
  return request;
}

TEST(ResumedPass, DrawsTheGalleryAsTheWholePassDoes) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KONTURIN_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    ++scripts;
    std::ifstream file(entry.path(), std::ios::binary);
    Script script;
    for (std::string line; std::getline(file, line);) script.push_back(line);
    for (const int zoom : {1, 3}) {
      PassRequest request = Request(zoom, 543, 441);
      // A current point left by an earlier pass, as the window carries it over.
      request.start.canvas.current = {500, 20};
      ExpectResumedLikeWhole(script, request, "Цвет_рисования КРАСНЫЙ",
                             entry.path().filename().string() + " at zoom " + std::to_string(zoom));
    }
  }
  EXPECT_GT(scripts, 0);
}

// Random scripts of every command, with faulty lines, colour changes and fills whose regions
// reach across the split, and random carried states: remembered faults above, at and below
// the split, a pass that stops after a given line.
class RandomScript {
 public:
  explicit RandomScript(std::uint64_t seed) : random_(seed) {}

  Script Make(int count) {
    Script script;
    for (int i = 0; i < count; ++i) script.push_back(Line());
    return script;
  }

  std::string Line() {
    static constexpr const char* kColors[] = {"ЧЕРНЫЙ", "красный", "Синий", "БЕЛЫЙ"};
    const std::string c = kColors[Between(0, 3)];
    switch (Between(0, 11)) {
      case 0:
        return "Установить " + P();
      case 1:
        return "Линия к " + P();
      case 2:
        return "Линия " + P() + ", " + P();
      case 3:
        return "Окружность " + P() + ", " + N(1, 60);
      case 4:
        return "Эллипс " + P() + ", " + P();
      case 5:
        return "Прямоугольник " + P() + ", " + P();
      case 6:
        return "Цвет_рисования " + c;
      case 7:
        return "Цвет_закраски " + c;
      case 8:
      case 9:
        return "Закрасить " + P() + ", " + c;
      case 10:
        return Between(0, 1) ? "// заметка" : "";
      default:
        return Between(0, 1) ? "Окружность 1, 2" : "Фигура 1, 2";
    }
  }

  PassRequest MakeRequest(int count) {
    PassRequest request = Request(Between(1, 2), 120, 90);
    request.start.canvas.current = {Between(-20, 140), Between(-20, 100)};
    request.start.FillColor = Between(0, 1) ? raster::clWhite : raster::clGreen;
    if (Between(0, 3) == 0) request.start.ErrorLineNum = Between(0, count - 1);
    if (Between(0, 3) == 0) request.inputs.upto = Between(0, count);
    return request;
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::string N(int low, int high) { return std::to_string(Between(low, high)); }
  std::string P() { return N(-10, 130) + ", " + N(-10, 100); }

  std::mt19937_64 random_;
};

TEST(ResumedPass, DrawsRandomScriptsAsTheWholePassDoes) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    RandomScript random(seed);
    const Script script = random.Make(24);
    const PassRequest request = random.MakeRequest(24);
    ExpectResumedLikeWhole(script, request, random.Line(), "seed " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace konturin::script
