// The picture told in words: the shared table's passes against the sentences the core tells,
// and the pass that tells them drawing and ending exactly as the plain pass does.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Surface.h"
#include "script/LineSource.h"
#include "script/PassDescription.h"
#include "script/PixelLines.h"
#include "script/SurfacePass.h"
#include "script/TextAlternative.h"
#include "support/TextAlternativeCases.h"

namespace konturin::script {
namespace {

using konturin::testing::TextAlternativeCase;

PassRequest RequestAt(int zoom, const CarriedState& start = {}, std::int32_t upto = kEveryLine) {
  PassRequest request;
  request.inputs = {.scale = static_cast<double>(zoom),
                    .width = 543,
                    .height = 441,
                    .background = 0xEFEFEF,
                    .upto = upto};
  request.start = start;
  return request;
}

struct Pass {
  raster::Surface picture;
  PassReport report;
  TextAlternative text;
};

Pass Tell(const std::vector<std::string>& script, const PassRequest& request,
          PixelLines* pixel_lines = nullptr) {
  ViewLineSource lines({script.begin(), script.end()});
  Pass pass;
  pass.report = RunSurfacePass(request, lines, pass.picture, nullptr, pixel_lines, &pass.text);
  return pass;
}

class TextAlternativeTest : public ::testing::TestWithParam<TextAlternativeCase> {};

TEST_P(TextAlternativeTest, TellsThePictureAsTheTableSays) {
  const TextAlternativeCase& c = GetParam();
  const Pass pass = Tell(c.script, RequestAt(c.zoom, c.start));
  const std::vector<std::string>& told = pass.text.sentences;
  ASSERT_EQ(told.size(), c.says.size()) << pass.text.Text();
  for (std::size_t i = 0; i < told.size(); ++i) {
    if (c.says[i]) {
      EXPECT_EQ(told[i], *c.says[i]) << "sentence " << i + 1;
    }
  }
}

// Telling the picture changes nothing the pass draws, records or hands on to the next one.
TEST_P(TextAlternativeTest, DrawsRecordsAndEndsAsThePassThatDoesNotTell) {
  const TextAlternativeCase& c = GetParam();
  const PassRequest request = RequestAt(c.zoom, c.start);
  ViewLineSource lines({c.script.begin(), c.script.end()});
  raster::Surface plain;
  PixelLines plain_lines;
  const PassReport plain_report = RunSurfacePass(request, lines, plain, nullptr, &plain_lines);

  PixelLines told_lines;
  const Pass told = Tell(c.script, request, &told_lines);
  EXPECT_EQ(told.report.outcome, plain_report.outcome);
  EXPECT_TRUE(told.report.end == plain_report.end);
  EXPECT_EQ(told.report.ErrorText, plain_report.ErrorText);
  ASSERT_EQ(told.picture.Height(), plain.Height());
  for (int y = 0; y < plain.Height(); ++y) {
    for (int x = 0; x < plain.Width(); ++x) {
      ASSERT_EQ(told.picture.Row(y)[x], plain.Row(y)[x]) << "pixel " << x << "," << y;
      ASSERT_EQ(told_lines.LineAt(x, y), plain_lines.LineAt(x, y)) << "pixel " << x << "," << y;
    }
  }
}

// Told afterwards, from what the plain pass was asked and ended with, a picture has the words
// the pass that told it as it drew has, whole scripts and the stages of each alike.
TEST_P(TextAlternativeTest, ToldAfterThePlainPassSaysWhatThePassThatTellsSays) {
  const TextAlternativeCase& c = GetParam();
  const auto count = static_cast<std::int32_t>(c.script.size());
  for (std::int32_t upto = kEveryLine; upto <= count; ++upto) {
    const PassRequest request = RequestAt(c.zoom, c.start, upto);
    ViewLineSource lines({c.script.begin(), c.script.end()});
    raster::Surface plain;
    const PassReport report = RunSurfacePass(request, lines, plain);
    EXPECT_EQ(DescribeDrawnPass(request, report, lines).sentences,
              Tell(c.script, request).text.sentences)
        << "up to line " << upto;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlternativeTest,
                         ::testing::ValuesIn(konturin::testing::TextAlternativeCases()));

// Repaints hand the current point, the fill colour and the faulty line on: the second pass,
// at another zoom, is told from where the first one left off.
TEST(TextAlternative, TellsEachPassFromTheStateTheOneBeforeLeft) {
  const std::vector<std::string> script = {"Закрасить 300, 300, ЧЕРНЫЙ", "Цвет_закраски СИНИЙ",
                                           "Линия к 60, 10", "Эллипс 1, 2"};
  const Pass first = Tell(script, RequestAt(1));
  EXPECT_EQ(first.text.Text(),
            "Строка 1: закраска белым от 300, 300 до чёрной границы.\n"
            "Строка 3: линия от текущей точки 0, 0 до 60, 10, чёрная.\n"
            "Строка 4: ошибка, рисование остановлено. Ошибка в команде Эллипс (строка 4).");
  const Pass second = Tell(script, RequestAt(2, first.report.end));
  EXPECT_EQ(second.text.Text(),
            "Строка 1: закраска синим от 300, 300 до чёрной границы.\n"
            "Строка 3: линия от текущей точки 30, 5 до 60, 10, чёрная.\n"
            "Строка 4: рисование остановлено перед этой строкой, в ней ошибка.");
}

// A stage of a worksheet is told as the script of the lines up to it would be.
TEST(TextAlternative, APassUpToALineIsToldAsTheScriptThatEndsThere) {
  const std::vector<std::string> script = {"// a house",
                                           "Прямоугольник 100, 200, 300, 350",
                                           "",
                                           "Линия 100, 200, 200, 110",
                                           "Линия к 300, 200",
                                           "Цвет_закраски КРАСНЫЙ",
                                           "Закрасить 200, 180, ЧЕРНЫЙ",
                                           "Окружность 200, 270",
                                           "Окружность 200, 270, 30"};
  for (std::size_t upto = 0; upto <= script.size(); ++upto) {
    const std::vector<std::string> stage(script.begin(), script.begin() + upto);
    EXPECT_EQ(Tell(script, RequestAt(1, {}, static_cast<std::int32_t>(upto))).text.sentences,
              Tell(stage, RequestAt(1)).text.sentences)
        << "up to line " << upto;
  }
}

// An abandoned pass's picture is of no use, and so are any words for it.
TEST(TextAlternative, AnAbandonedPassTellsNothing) {
  ViewLineSource lines({"Окружность 10, 10, 5"});
  raster::Surface surface;
  const std::atomic<bool> abandon{true};
  TextAlternative text{{"Строка 1: окружность, центр 10, 10, радиус 5, чёрная."}};
  const PassReport report = RunSurfacePass(RequestAt(1), lines, surface, &abandon, nullptr, &text);
  EXPECT_EQ(report.outcome, PassOutcome::Abandoned);
  EXPECT_TRUE(text.sentences.empty());
}

}  // namespace
}  // namespace konturin::script
