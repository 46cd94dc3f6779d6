// The scheduler without a window: a line store for the editor, a plain surface for the paint
// box, and callbacks that record what the window would be told.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/surface/PassScheduler.h"

namespace konturin::app {
namespace {

using std::chrono::milliseconds;

bool SamePixels(const raster::Surface& a, const raster::Surface& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Bits(), b.Bits(), static_cast<std::size_t>(a.BytesPerLine()) * a.Height()) ==
             0;
}

// Every pass goes to the worker, and no paint waits for it.
constexpr PassScheduler::Timing kAlwaysOnWorker{.inline_limit = milliseconds(-1),
                                                .wait_limit = milliseconds(-1)};

class PassSchedulerTest : public testing::Test {
 protected:
  struct Fault {
    int error_line;
    std::string text;
    raster::Surface shown;  // what the surface showed when the fault was reported
  };

  void SetScript(const std::vector<std::string>& lines) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    store_.Assign(views);
    inputs_.lines_version = store_.Version();
  }
  void Paint() { scheduler_.Paint(inputs_); }

  // What a pass of the current script and inputs draws from `start`, and the state it ends in.
  raster::Surface Drawn(const script::CarriedState& start, script::CarriedState* end = nullptr) {
    raster::Surface surface;
    script::LineSnapshot lines = store_.Snapshot(store_.Count());
    const script::PassReport report =
        script::RunSurfacePass(script::PassRequest{inputs_, start}, lines, surface);
    if (end != nullptr) *end = report.end;
    return surface;
  }

  void WaitForTheWorker() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!worker_finished_ && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(1));
    }
    ASSERT_TRUE(worker_finished_) << "the pass on the worker never finished";
  }

  script::LineStore store_;
  script::PassInputs inputs_{.scale = 1, .width = 200, .height = 150, .background = 0xEFEFEF};
  raster::Surface shown_;
  std::atomic<bool> worker_finished_{false};
  std::vector<Fault> faults_;
  int state_changes_ = 0;
  int repaints_ = 0;
  PassScheduler scheduler_{
      shown_,
      {.snapshot = [this] { return store_.Snapshot(store_.Count()); },
       .worker_finished = [this] { worker_finished_ = true; },
       .fault =
           [this] {
             faults_.push_back({scheduler_.Carried().ErrorLineNum, scheduler_.ErrorText(), shown_});
           },
       .state_changed = [this] { ++state_changes_; },
       // The window's repaint is a paint like any other.
       .repaint =
           [this] {
             ++repaints_;
             Paint();
           }}};
};

// A paint whose pass would start from the inputs and state of the pass on the surface shows
// that picture again and takes its end state; anything else runs the pass.
TEST_F(PassSchedulerTest, OnlyAPaintThatWouldDrawSomethingElseRunsThePass) {
  struct Step {
    const char* what;
    std::function<void()> change;
    bool runs;
  };
  const std::vector<Step> steps = {
      {"the first paint", [] {}, true},
      // The first pass started at (0, 0) and left the point at (120, 60).
      {"the next paint", [] {}, true},
      {"a paint once that has settled", [] {}, false},
      {"another paint", [] {}, false},
      {"another zoom", [&] { inputs_.scale = 2; }, true},
      {"the paint after the zoomed pass", [] {}, true},
      {"settled at that zoom", [] {}, false},
      {"another size", [&] { inputs_.width += 16; }, true},
      {"another background", [&] { inputs_.background = 0xFFFFFF; }, true},
      {"other lines",
       [&] {
         SetScript({"Установить 30, 30", "Линия к 120, 61"});
       },
       true},
      {"the paint after them", [] {}, true},
      {"the picture forgotten", [&] { scheduler_.ForgetPassOnSurface(); }, true},
      {"a window's fresh start", [&] { scheduler_.StartAfresh(); }, true},
  };
  SetScript({"Установить 30, 30", "Линия к 120, 60"});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const int paints = scheduler_.Paints();
    const int run = scheduler_.PassesRun();
    const int state_changes = state_changes_;
    const script::CarriedState start = scheduler_.Carried();
    script::CarriedState end;
    const raster::Surface drawn = Drawn(start, &end);
    Paint();
    EXPECT_EQ(scheduler_.Paints(), paints + 1) << "every paint draws the script";
    EXPECT_EQ(scheduler_.PassesRun() > run, step.runs);
    EXPECT_GT(state_changes_, state_changes);
    EXPECT_TRUE(SamePixels(shown_, drawn));
    EXPECT_TRUE(scheduler_.Carried() == end);
  }
  EXPECT_TRUE(faults_.empty());
  EXPECT_EQ(repaints_, 0) << "every pass ran inside its paint";
}

// The repaint after a pass on the worker shows that pass; it runs none of its own.
TEST_F(PassSchedulerTest, APassOnTheWorkerIsShownByTheRepaintAfterIt) {
  scheduler_.SetTiming(kAlwaysOnWorker);
  SetScript({"Окружность 60, 60, 30", "Линия 0, 0, 90, 90"});
  const raster::Surface drawn = Drawn({});
  Paint();
  EXPECT_TRUE(scheduler_.Pending());
  EXPECT_EQ(scheduler_.Paints(), 0);
  Paint();  // an expose while it runs waits for it too
  EXPECT_TRUE(scheduler_.Pending());
  WaitForTheWorker();
  EXPECT_EQ(shown_.Width(), 0) << "nothing is shown before the pass is taken";

  scheduler_.TakeFinished();
  EXPECT_FALSE(scheduler_.Pending());
  EXPECT_EQ(repaints_, 1);
  EXPECT_EQ(scheduler_.PassesRun(), 1);
  EXPECT_EQ(scheduler_.Paints(), 1);
  EXPECT_TRUE(SamePixels(shown_, drawn));

  scheduler_.TakeFinished();  // nothing more is there to take
  EXPECT_EQ(repaints_, 1);
}

// Each pass that meets the faulty line reports it once, after its picture is on the surface;
// while the line is remembered, passes stop before it without a word.
TEST_F(PassSchedulerTest, AFaultIsReportedOnceByThePassThatMeetsIt) {
  for (const bool on_worker : {false, true}) {
    SCOPED_TRACE(on_worker ? "on the worker" : "inside the paint");
    faults_.clear();
    repaints_ = 0;
    scheduler_.StartAfresh();
    if (on_worker) scheduler_.SetTiming(kAlwaysOnWorker);
    SetScript({"Окружность 60, 60, 30", "Круг 1, 2, 3", "Линия 0, 0, 90, 90"});
    const raster::Surface drawn = Drawn({});
    const int run = scheduler_.PassesRun();
    // The paint, then the repaint after the box, then an expose.
    for (int paint = 0; paint < 3; ++paint) {
      Paint();
      EXPECT_EQ(scheduler_.Pending(), on_worker && paint < 2);
      scheduler_.FinishPending();
    }
    ASSERT_EQ(faults_.size(), 1u);
    EXPECT_EQ(faults_[0].error_line, 1);
    EXPECT_EQ(faults_[0].text, "Неизвестная команда КРУГ 1, 2, 3 (строка 2)");
    EXPECT_TRUE(SamePixels(faults_[0].shown, drawn));
    EXPECT_EQ(scheduler_.PassesRun(), run + 2) << "the faulted pass is never reused";
    EXPECT_EQ(repaints_, on_worker ? 2 : 0);

    // As after opening a file: the line is forgotten after each paint. The circle leaves the
    // canvas as it found it, so the second paint asks for the very pass that faulted.
    for (int paint = 0; paint < 2; ++paint) {
      scheduler_.ForgetErrorLine();
      Paint();
      scheduler_.FinishPending();
    }
    EXPECT_EQ(faults_.size(), 3u) << "a forgotten line is reported again, every time";
  }
}

// F5 while the faulted pass still runs on the worker: its box still comes, and the line is
// not remembered afterwards.
TEST_F(PassSchedulerTest, ALineForgottenWhileItsPassRunsStaysForgotten) {
  scheduler_.SetTiming(kAlwaysOnWorker);
  SetScript({"Окружность 60, 60, 30", "Эллипс 1, 2, 3"});
  Paint();
  scheduler_.ForgetErrorLine();
  scheduler_.FinishPending();
  ASSERT_EQ(faults_.size(), 1u);
  EXPECT_EQ(faults_[0].error_line, 1);
  EXPECT_EQ(scheduler_.Carried().ErrorLineNum, -1);
}

// A newer paint abandons the pass on the worker: only the newest picture is ever shown.
TEST_F(PassSchedulerTest, ANewerPaintSupersedesThePassOnTheWorker) {
  scheduler_.SetTiming(kAlwaysOnWorker);
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    lines.push_back("Окружность " + std::to_string(i % 190) + ", 70, " + std::to_string(i % 60));
  }
  SetScript(lines);
  Paint();
  // The first pass may be done by now: it must not be shown all the same.
  WaitForTheWorker();
  inputs_.width = 180;
  const raster::Surface drawn = Drawn({});
  Paint();
  scheduler_.TakeFinished();
  scheduler_.FinishPending();
  EXPECT_EQ(scheduler_.PassesRun(), 1);
  EXPECT_EQ(repaints_, 1);
  EXPECT_TRUE(SamePixels(shown_, drawn));
}

// A pass short enough to run inside the paint abandons the long one on the worker.
TEST_F(PassSchedulerTest, APassRunAtOnceSupersedesThePassOnTheWorker) {
  scheduler_.SetTiming({.seconds_per_line = 1e-3,
                        .inline_limit = milliseconds(100),
                        .wait_limit = milliseconds(-1)});
  SetScript(std::vector<std::string>(2000, "Окружность 60, 60, 30"));
  Paint();
  ASSERT_TRUE(scheduler_.Pending()) << "2000 lines at a millisecond each";
  SetScript({"Линия 0, 0, 90, 90"});
  const raster::Surface drawn = Drawn({});
  Paint();
  EXPECT_FALSE(scheduler_.Pending());
  EXPECT_EQ(scheduler_.PassesRun(), 1);
  scheduler_.TakeFinished();  // what the window does if the worker's pass ended all the same
  EXPECT_EQ(scheduler_.PassesRun(), 1);
  EXPECT_EQ(repaints_, 0);
  EXPECT_TRUE(SamePixels(shown_, drawn));
}

// The cost of a line is learnt from a pass of enough lines: a script first taken for long runs
// inside the paint once a pass has shown it is short; too few lines teach nothing.
TEST_F(PassSchedulerTest, WhatALineCostsIsLearntFromThePassesThatRan) {
  struct Case {
    int lines;
    bool next_on_worker;
  };
  for (const Case& c : {Case{2000, false}, Case{999, true}}) {
    SCOPED_TRACE(c.lines);
    // A second a line: no pass of this script would stay inside a paint at first.
    scheduler_.SetTiming({.seconds_per_line = 1.0,
                          .inline_limit = milliseconds(10000),
                          .wait_limit = milliseconds(-1)});
    std::vector<std::string> lines(static_cast<std::size_t>(c.lines), "Линия 0, 0, 90, 90");
    SetScript(lines);
    Paint();
    EXPECT_TRUE(scheduler_.Pending());
    scheduler_.FinishPending();
    lines.push_back("Установить 1, 1");
    SetScript(lines);
    Paint();
    EXPECT_EQ(scheduler_.Pending(), c.next_on_worker);
    scheduler_.FinishPending();
  }
}

}  // namespace
}  // namespace konturin::app
