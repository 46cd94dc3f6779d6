// Which line wrote each pixel, and a pass that stops after a given line: the two records the
// front ends show a script's making with.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/PixelLines.h"
#include "script/SurfacePass.h"
#include "support/ScriptLines.h"

namespace konturin::script {
namespace {

constexpr raster::TGraphicsColor kFace = 0xEFEFEF;

PassRequest RequestOf(int width, int height, int zoom = 1, std::int32_t upto = kEveryLine) {
  PassRequest request;
  request.inputs = {.scale = static_cast<double>(zoom),
                    .width = width,
                    .height = height,
                    .background = kFace,
                    .upto = upto};
  return request;
}

struct Drawn {
  raster::Surface picture;
  PassReport report;
};

Drawn Draw(const std::vector<std::string_view>& script, const PassRequest& request,
           PixelLines* pixel_lines = nullptr) {
  ViewLineSource lines(script);
  Drawn drawn;
  drawn.report = RunSurfacePass(request, lines, drawn.picture, nullptr, pixel_lines);
  return drawn;
}

// The first pixel where the two pictures differ, as "x,y", or "".
std::string FirstDifference(const raster::Surface& a, const raster::Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "size";
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Row(y)[x] != b.Row(y)[x]) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

struct Probe {
  int x;
  int y;
  std::int32_t line;  // counted from 1; 0: no line wrote the pixel
};

struct LineCase {
  const char* name;
  std::vector<std::string_view> script;
  int zoom;
  std::vector<Probe> probes;
  friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

const LineCase kLineCases[] = {
    {"overlapping figures",
     {"Прямоугольник 20, 20, 100, 100", "Окружность 100, 60, 30"},
     1,
     {{60, 20, 1}, {100, 60, 1}, {70, 60, 2}, {100, 30, 2}, {60, 60, 0}, {150, 150, 0}}},
    {"a line over a line of the same colour, after a comment and a blank line",
     {"// the road", "", "Линия 10, 50, 150, 50", "Линия 80, 50, 150, 50"},
     1,
     {{40, 50, 3}, {100, 50, 4}, {100, 52, 0}}},
    {"a fill over figures of other colours, up to black",
     {"Прямоугольник 10, 10, 150, 150", "Цвет_рисования КРАСНЫЙ", "Окружность 80, 80, 20",
      "Цвет_закраски ЗЕЛЕНЫЙ", "Закрасить 30, 30, ЧЕРНЫЙ"},
     1,
     {{80, 60, 5}, {30, 30, 5}, {10, 80, 1}, {11, 80, 1}, {12, 80, 5}, {5, 5, 0}}},
    {"a second fill that leaves the colours as they were",
     {"Цвет_закраски БЕЛЫЙ", "Прямоугольник 10, 10, 60, 60", "Закрасить 30, 30, ЧЕРНЫЙ",
      "Закрасить 30, 30, ЧЕРНЫЙ"},
     1,
     {{30, 30, 4}, {12, 12, 4}, {10, 30, 2}, {61, 30, 2}, {62, 30, 0}}},
    {"zoom 3", {"Линия 10, 10, 50, 10"}, 3, {{90, 30, 1}, {90, 31, 1}, {90, 33, 0}}},
    {"nothing after a faulty line",
     {"Линия 10, 10, 50, 10", "Эллипс 1, 2, 3", "Окружность 60, 60, 20"},
     1,
     {{30, 10, 1}, {60, 40, 0}}},
};

class PixelLinesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PixelLinesTest, NamesTheLastLineThatWroteEachPixel) {
  const LineCase& c = GetParam();
  PixelLines pixel_lines;
  Draw(c.script, RequestOf(200, 200, c.zoom), &pixel_lines);
  ASSERT_EQ(pixel_lines.Width(), 200);
  ASSERT_EQ(pixel_lines.Height(), 200);
  for (const Probe& p : c.probes) {
    EXPECT_EQ(pixel_lines.LineAt(p.x, p.y), p.line) << "pixel " << p.x << "," << p.y;
  }
  EXPECT_EQ(pixel_lines.LineAt(-1, 0), 0);
  EXPECT_EQ(pixel_lines.LineAt(0, 200), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, PixelLinesTest, ::testing::ValuesIn(kLineCases));

// A script of every command with figures around a small surface, fills among them, a colour
// change now and then; the same seed gives the same script.
std::vector<std::string> RandomScript(std::uint32_t seed, int count) {
  static const char* const kColours[] = {"ЧЕРНЫЙ", "КРАСНЫЙ", "СИНИЙ", "ЗЕЛЕНЫЙ", "БЕЛЫЙ"};
  std::mt19937 random(seed);
  const auto n = [&random](int lo, int hi) {
    return std::to_string(lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1)));
  };
  const auto colour = [&random] { return std::string(kColours[random() % 5]); };
  std::vector<std::string> script;
  for (int i = 0; i < count; ++i) {
    switch (random() % 9) {
      case 0:
        script.push_back("Установить " + n(-10, 90) + ", " + n(-10, 70));
        break;
      case 1:
        script.push_back("Линия к " + n(-10, 90) + ", " + n(-10, 70));
        break;
      case 2:
        script.push_back("Линия " + n(-10, 90) + ", " + n(-10, 70) + ", " + n(-10, 90) + ", " +
                         n(-10, 70));
        break;
      case 3:
        script.push_back("Окружность " + n(0, 80) + ", " + n(0, 60) + ", " + n(0, 30));
        break;
      case 4:
        script.push_back("Эллипс " + n(-5, 85) + ", " + n(-5, 65) + ", " + n(-5, 85) + ", " +
                         n(-5, 65));
        break;
      case 5:
        script.push_back("Прямоугольник " + n(-5, 85) + ", " + n(-5, 65) + ", " + n(-5, 85) + ", " +
                         n(-5, 65));
        break;
      case 6:
        script.push_back("Цвет_рисования " + colour());
        break;
      case 7:
        script.push_back("Цвет_закраски " + colour());
        break;
      default:
        script.push_back("Закрасить " + n(0, 79) + ", " + n(0, 59) + ", " + colour());
    }
  }
  return script;
}

std::vector<std::string_view> Views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// Against passes that stop after each line in turn: a pixel whose colour line k changed was
// written by k or a later line, and the line named for a pixel left it the colour it ends with.
TEST(PixelLines, AgreeWithThePicturesLineByLine) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const std::vector<std::string> text = RandomScript(seed, 40);
    const std::vector<std::string_view> script = Views(text);
    PixelLines pixel_lines;
    const Drawn whole = Draw(script, RequestOf(80, 60), &pixel_lines);
    std::vector<raster::Surface> upto;  // upto[k]: the picture of the first k lines
    for (int k = 0; k <= static_cast<int>(script.size()); ++k) {
      upto.push_back(Draw(script, RequestOf(80, 60, 1, k)).picture);
    }
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 80; ++x) {
        const std::int32_t line = pixel_lines.LineAt(x, y);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", pixel " + std::to_string(x) + "," +
                     std::to_string(y) + ", line " + std::to_string(line));
        ASSERT_EQ(upto[line].Row(y)[x], whole.picture.Row(y)[x]);
        for (std::size_t k = line + 1; k < upto.size(); ++k) {
          ASSERT_EQ(upto[k].Row(y)[x], upto[k - 1].Row(y)[x]) << "changed by line " << k;
        }
      }
    }
  }
}

// The record costs only time: the picture and the end state are the plain pass's.
TEST(PixelLines, TheRecordingPassDrawsThePlainPassesPicture) {
  std::vector<std::string> text = konturin::testing::ExampleLines();
  for (const std::uint32_t seed : {4u, 5u}) {
    for (std::string& line : RandomScript(seed, 300)) text.push_back(std::move(line));
  }
  for (const int zoom : {1, 3}) {
    const std::vector<std::string_view> script = Views(text);
    PixelLines pixel_lines;
    const Drawn recorded = Draw(script, RequestOf(543, 441, zoom), &pixel_lines);
    const Drawn plain = Draw(script, RequestOf(543, 441, zoom));
    EXPECT_EQ(FirstDifference(recorded.picture, plain.picture), "") << "zoom " << zoom;
    EXPECT_EQ(recorded.report.end, plain.report.end);
    EXPECT_EQ(recorded.report.outcome, plain.report.outcome);
  }
}

// A pass that stops after line N is a pass over a script of the first N lines: picture, end
// state, outcome and message, also with a faulty line among them and from a carried state.
TEST(PassUpTo, IsThePassOverTheFirstLines) {
  const std::vector<std::string_view> script = {
      "Линия 10, 10, 60, 40",  "Цвет_закраски КРАСНЫЙ",    "// a comment",
      "Окружность 50, 50, 20", "Закрасить 50, 50, ЧЕРНЫЙ", "Линия к 90, 10",
      "Эллипс 1, 2, 3",        "Прямоугольник 5, 5, 9, 9"};
  PassRequest from_state = RequestOf(100, 80, 2);
  from_state.start.canvas.current = {30, 70};
  from_state.start.FillColor = raster::clBlue;
  for (PassRequest request : {RequestOf(100, 80, 2), from_state}) {
    for (int n = 0; n <= static_cast<int>(script.size()) + 1; ++n) {
      SCOPED_TRACE("upto " + std::to_string(n));
      const std::vector<std::string_view> first(
          script.begin(), script.begin() + std::min<std::size_t>(n, script.size()));
      request.inputs.upto = n;
      const Drawn stopped = Draw(script, request);
      request.inputs.upto = kEveryLine;
      const Drawn short_script = Draw(first, request);
      EXPECT_EQ(FirstDifference(stopped.picture, short_script.picture), "");
      EXPECT_EQ(stopped.report.end, short_script.report.end);
      EXPECT_EQ(stopped.report.end.canvas, short_script.report.end.canvas);
      EXPECT_EQ(stopped.report.outcome, short_script.report.outcome);
      EXPECT_EQ(stopped.report.ErrorText, short_script.report.ErrorText);
    }
  }
}

}  // namespace
}  // namespace konturin::script
