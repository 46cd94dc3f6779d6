/*
 * Checks what a DrawingPass carries from one run to the next and how it ends when a line, the
 * canvas or the line source fails. Most tests set fields on a PassRunner, run a short script and
 * read back the outcome, the recorded canvas calls and the error fields. ErrorLineNum links the
 * passes: a fault stores its zero-based line index there, a later pass stops before that line, and
 * -1 means no fault is remembered. Tests that watch how lines are fetched call DrawOnCanvas with a
 * source of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "PassRunner.h"
#include "raster/Color.h"
#include "script/DrawingPass.h"
#include "script/LineSource.h"

namespace konturin::script {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PassRunner;

TEST(PenResetTest, EveryPassStartsWithAThreePixelBlackPen) {
  PassRunner runner;
  runner.Run({"Цвет_рисования красный", "Линия 0, 0, 1, 1"});
  EXPECT_THAT(runner.canvas.calls, ElementsAre("SetPenWidth(3)", "SetPenColor(000000)",
                                               "SetPenColor(0000FF)", "Line(0,0,1,1)"));
  // The same runner again: the red pen of the first pass must not leak into this one.
  runner.Run({"Линия 0, 0, 1, 1"});
  EXPECT_THAT(runner.canvas.calls,
              ElementsAre("SetPenWidth(3)", "SetPenColor(000000)", "Line(0,0,1,1)"));
}

TEST(PenResetTest, HappensEvenWhenTheFirstLineIsRemembered) {
  PassRunner runner;
  // Index 0 stops the pass before any line is carried out, so the two reset calls are all the
  // canvas receives.
  runner.pass.ErrorLineNum = 0;
  EXPECT_EQ(runner.Run({"Линия 0, 0, 1, 1"}), PassOutcome::StoppedAtRemembered);
  EXPECT_THAT(runner.canvas.calls, ElementsAre("SetPenWidth(3)", "SetPenColor(000000)"));
}

// The first run faults at index 2 and stores it. The second stops there without reporting anew, so
// the outcome differs but the message stays.
TEST(RememberedFaultTest, LaterPassesStopSilentlyBeforeIt) {
  PassRunner runner;
  const std::vector<std::string_view> script = {"Установить 1, 1", "Линия к 2, 2", "круг",
                                                "Установить 3, 3"};
  ASSERT_EQ(runner.Run(script), PassOutcome::Faulted);
  const std::string message = runner.pass.ErrorText;

  // The doubled scale also proves that the lines before the fault are really drawn again: 1,1
  // becomes 2,2 and 2,2 becomes 4,4.
  runner.pass.Scale = 2;  // a zoom change keeps the fault
  EXPECT_EQ(runner.Run(script), PassOutcome::StoppedAtRemembered);
  EXPECT_THAT(runner.Drawn(), ElementsAre("MoveTo(2,2)", "LineTo(4,4)"));
  EXPECT_EQ(runner.pass.ErrorLineNum, 2);
  EXPECT_EQ(runner.pass.ErrorText, message);

  runner.pass.ErrorLineNum = -1;  // what the window does when the text changes
  EXPECT_EQ(runner.Run(script), PassOutcome::Faulted);
  EXPECT_EQ(runner.pass.ErrorText, "Неизвестная команда КРУГ (строка 3)");
}

// The stop depends on the index alone; the line there is not tried again to see whether it still
// fails.
TEST(RememberedFaultTest, StopsAtTheRememberedIndexEvenOnAValidLine) {
  PassRunner runner;
  runner.pass.ErrorLineNum = 1;
  EXPECT_EQ(runner.Run({"Установить 1, 1", "Установить 2, 2", "Установить 3, 3"}),
            PassOutcome::StoppedAtRemembered);
  EXPECT_THAT(runner.Drawn(), ElementsAre("MoveTo(1,1)"));
}

// Index 5 is never reached in a script of one line. Completing does not clear it either, so only
// the owner of the pass resets it.
TEST(RememberedFaultTest, BeyondTheLastLineLetsThePassComplete) {
  PassRunner runner;
  runner.pass.ErrorLineNum = 5;
  EXPECT_EQ(runner.Run({"Установить 1, 1"}), PassOutcome::Completed);
  EXPECT_EQ(runner.pass.ErrorLineNum, 5);
}

// Every reader but the last succeeds in most of these, so an effect carried out too early
// would show.
class FailingCommandTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(FailingCommandTest, ChangesNothing) {
  PassRunner runner;
  // A colour other than the white a new pass starts with, so that a fill command that resets or
  // sets it before failing is noticed.
  runner.pass.FillColor = raster::clGreen;
  EXPECT_EQ(runner.Run({GetParam()}), PassOutcome::Faulted);
  EXPECT_THAT(runner.Drawn(), IsEmpty());
  EXPECT_EQ(runner.pass.FillColor, raster::clGreen);
}

// The rows cover too few arguments, extra ones, trailing blanks or commas, an unknown colour, and
// 2147483648, one more than a 32-bit signed integer holds.
INSTANTIATE_TEST_SUITE_P(
    Lines, FailingCommandTest,
    ::testing::Values("Установить 10, 20, 30", "Установить 10, 20 ", "Линия к 5, 5,,",
                      "Линия 1, 2, 3, 4, 5", "Линия 1, 2, 3", "Окружность 1, 2, 3 x",
                      "Эллипс 1, 2, 3, 4, 5", "Прямоугольник 1, 2, 3, 2147483648",
                      "Цвет_рисования КРАСНЫЙ ", "Цвет_рисования красный, синий",
                      "Цвет_закраски красный, синий", "Цвет_закраски КРАСНЫЙ,,", "Закрасить 10, 10",
                      "Закрасить 10, 10, ОРАНЖЕВЫЙ", "Закрасить 10, 10, белый, 1"));

TEST(FillColorTest, CarriesOverToTheNextPass) {
  PassRunner runner;
  // The fill stands before the colour change on purpose: the first pass fills with the initial
  // white, and only a colour kept from that pass can make the second fill red.
  const std::vector<std::string_view> script = {"Закрасить 10, 10, черный",
                                                "Цвет_закраски красный"};
  runner.Run(script);
  EXPECT_THAT(runner.Drawn(), ElementsAre("SetBrushColor(FFFFFF)", "FloodFill(10,10,000000)"));
  runner.Run(script);
  EXPECT_THAT(runner.Drawn(), ElementsAre("SetBrushColor(0000FF)", "FloodFill(10,10,000000)"));
  EXPECT_EQ(runner.pass.FillColor, raster::clRed);
}

TEST(ExceptionGuardTest, ReportsACanvasFailureOnItsLine) {
  PassRunner runner;
  runner.canvas.throw_on = "LineTo";
  EXPECT_EQ(runner.Run({"Установить 1, 1", "", "Линия к 2, 2", "Установить 3, 3"}),
            PassOutcome::Faulted);
  EXPECT_EQ(runner.pass.ErrorText, "Неизвестная ошибка (строка 3)");
  EXPECT_EQ(runner.pass.ErrorLineNum, 2);
  EXPECT_THAT(runner.Drawn(), ElementsAre("MoveTo(1,1)", "LineTo(2,2)"));
}

// A line source that counts how it is asked and can fail like an editor might.
class CountingSource final : public LineSource {
 public:
  explicit CountingSource(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}
  int count_calls = 0;
  std::vector<int> fetched;
  int throw_at = -1;

  int Count() override {
    ++count_calls;
    return static_cast<int>(lines_.size());
  }
  std::string_view Line(int index) override {
    fetched.push_back(index);
    // An int gets past a handler for std::exception, so the pass needs a catch-all to turn this
    // into a fault.
    if (index == throw_at) throw 42;  // not even a std::exception
    return lines_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::string_view> lines_;
};

TEST(ExceptionGuardTest, CatchesAnythingThrownWhileFetchingALine) {
  CountingSource source({"Установить 1, 1", "Установить 2, 2", "Установить 3, 3"});
  source.throw_at = 1;
  DrawingPass pass;
  testing::RecordingCanvas canvas;
  EXPECT_EQ(pass.DrawOnCanvas(canvas, source), PassOutcome::Faulted);
  EXPECT_EQ(pass.ErrorText, "Неизвестная ошибка (строка 2)");
  EXPECT_EQ(pass.ErrorLineNum, 1);
}

// The reset comes before any line is read, so there is no line to blame: the exception reaches the
// caller and no fault is stored.
TEST(ExceptionGuardTest, DoesNotCoverThePenReset) {
  PassRunner runner;
  runner.canvas.throw_on = "SetPenWidth";
  EXPECT_THROW(runner.Run({"Установить 1, 1"}), std::runtime_error);
  EXPECT_EQ(runner.pass.ErrorLineNum, -1);
}

// Blank lines and comments are fetched like the rest, and the faulty last line is fetched once,
// with no second read for its message.
TEST(LineSourceTest, CountIsReadOnceAndLinesFetchedInOrder) {
  CountingSource source({"Установить 1, 1", "", "// x", "Линия"});
  DrawingPass pass;
  testing::RecordingCanvas canvas;
  pass.DrawOnCanvas(canvas, source);
  EXPECT_EQ(source.count_calls, 1);
  EXPECT_THAT(source.fetched, ElementsAre(0, 1, 2, 3));
}

// A pass whose picture nobody wants any more stops soon, and says so, instead of finishing.
TEST(AbandonedPassTest, StopsWithinAFewHundredLinesOnceTold) {
  std::vector<std::string_view> lines(2000, "Линия к 5, 5");
  struct AbandoningSource final : LineSource {
    explicit AbandoningSource(std::vector<std::string_view> all) : lines(std::move(all)) {}
    int Count() override { return static_cast<int>(lines.size()); }
    std::string_view Line(int index) override {
      ++read;
      // Raised from inside the fetch, on the pass's own thread, so the test needs no second thread
      // and no timing.
      if (index == 700) abandon = true;
      return lines[static_cast<std::size_t>(index)];
    }
    std::vector<std::string_view> lines;
    std::atomic<bool> abandon{false};
    int read = 0;
  } source(lines);
  PassRunner runner;
  // Called directly because Run builds its own source and takes no abandon flag.
  EXPECT_EQ(runner.pass.DrawOnCanvas(runner.canvas, source, &source.abandon),
            PassOutcome::Abandoned);
  EXPECT_GT(source.read, 700);
  // 701 lines have been read when the flag goes up, so at most 255 more may follow.
  EXPECT_LE(source.read, 700 + 256);
  EXPECT_EQ(runner.pass.ErrorLineNum, -1) << "an abandoned pass remembers no fault";

  source.abandon = false;
  source.read = 0;
  // Cut to 500 lines so that index 700 is not reached and the flag stays down; the same pass must
  // then run to its end, keeping nothing of the abandonment.
  source.lines.resize(500);
  EXPECT_EQ(runner.pass.DrawOnCanvas(runner.canvas, source, &source.abandon),
            PassOutcome::Completed);
  EXPECT_EQ(source.read, 500);
}

}  // namespace
}  // namespace konturin::script
