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

// Long enough for a pass on the worker to be superseded before it ends.
std::vector<std::string> ManyCircles() {
  std::vector<std::string> lines;
  for (int i = 0; i < 20000; ++i) {
    lines.push_back("Окружность " + std::to_string(i % 190) + ", 70, " + std::to_string(i % 60));
  }
  return lines;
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
  // A paint as the window's: detached, from `detached_`, while that is set.
  void Paint() {
    if (detached_) {
      scheduler_.PaintFrom(inputs_, *detached_);
    } else {
      scheduler_.Paint(inputs_);
    }
  }

  // What a pass of the current script and inputs draws from `start`, and the state it ends in.
  raster::Surface Drawn(const script::CarriedState& start, script::CarriedState* end = nullptr) {
    raster::Surface surface;
    script::LineSnapshot lines = store_.Snapshot(store_.Count());
    const script::PassReport report =
        script::RunSurfacePass(script::PassRequest{inputs_, start}, lines, surface);
    if (end != nullptr) *end = report.end;
    return surface;
  }

  // The record a pass of `request` over the current script makes.
  script::PixelLines Recorded(const script::PassRequest& request) {
    raster::Surface surface;
    script::PixelLines record;
    script::LineSnapshot lines = store_.Snapshot(store_.Count());
    script::RunSurfacePass(request, lines, surface, nullptr, &record);
    return record;
  }
  script::PassReport Report(const script::PassRequest& request, raster::Surface* drawn = nullptr) {
    raster::Surface surface;
    script::LineSnapshot lines = store_.Snapshot(store_.Count());
    script::PassReport report = script::RunSurfacePass(request, lines, surface);
    if (drawn != nullptr) *drawn = std::move(surface);
    return report;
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
  std::optional<script::CarriedState> detached_;
  raster::Surface shown_;
  std::atomic<bool> worker_finished_{false};
  std::vector<Fault> faults_;
  int state_changes_ = 0;
  int repaints_ = 0;
  int shown_changes_ = 0;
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
           },
       .shown_changed = [this] { ++shown_changes_; }}};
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
  SetScript(ManyCircles());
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

bool SameRecord(const script::PixelLines* a, const script::PixelLines& b) {
  if (a == nullptr || a->Width() != b.Width() || a->Height() != b.Height()) return false;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (a->LineAt(x, y) != b.LineAt(x, y)) return false;
    }
  }
  return true;
}

// Each pass starts where the one before left the point, so the second pass differs from the
// first; line 4 is faulty.
const std::vector<std::string> kWandering = {"Линия к 100, 50", "Цвет_закраски КРАСНЫЙ",
                                             "Окружность 60, 60, 30", "Эллипс 1, 2, 3",
                                             "Линия к 20, 120"};

// A detached paint draws from the state it is given and leaves the carried state, the fault
// report and the remembered line alone; ending the detached paints shows the carried passes'
// picture again, unchanged, without a pass.
TEST_F(PassSchedulerTest, DetachedPaintsLeaveTheCarriedStateAndItsPictureAlone) {
  for (const bool on_worker : {false, true}) {
    SCOPED_TRACE(on_worker ? "on the worker" : "inside the paint");
    scheduler_.StartAfresh();
    scheduler_.SetTiming(on_worker ? kAlwaysOnWorker : PassScheduler::Timing{});
    SetScript({"Установить 30, 30", "Линия к 120, 60", "Линия к 20, 120"});
    inputs_.upto = script::kEveryLine;
    Paint();
    scheduler_.FinishPending();
    Paint();  // the second pass starts at (20, 120)
    scheduler_.FinishPending();
    const raster::Surface before = shown_;
    const script::CarriedState carried = scheduler_.Carried();
    const int state_changes = state_changes_;
    EXPECT_FALSE(scheduler_.ShowsDetached());

    const script::PassInputs whole = inputs_;
    detached_ = script::CarriedState{};
    for (const int upto : {1, 2, 3, 2}) {
      SCOPED_TRACE(upto);
      inputs_.upto = upto;
      raster::Surface drawn;
      const script::PassReport expected = Report({inputs_, {}}, &drawn);
      Paint();
      scheduler_.FinishPending();
      EXPECT_TRUE(SamePixels(shown_, drawn));
      EXPECT_TRUE(scheduler_.ShowsDetached());
      ASSERT_NE(scheduler_.Shown(), nullptr);
      EXPECT_TRUE(scheduler_.Shown()->end == expected.end);
      EXPECT_TRUE(scheduler_.Carried() == carried);
      EXPECT_EQ(state_changes_, state_changes);
    }
    const int run = scheduler_.PassesRun();
    Paint();
    EXPECT_EQ(scheduler_.PassesRun(), run) << "the same detached paint again shows its picture";

    detached_.reset();
    inputs_ = whole;
    EXPECT_TRUE(scheduler_.ShowCarried(inputs_));
    EXPECT_FALSE(scheduler_.ShowsDetached());
    EXPECT_TRUE(SamePixels(shown_, before));
    EXPECT_TRUE(scheduler_.Carried() == carried);
    EXPECT_EQ(scheduler_.PassesRun(), run) << "the picture came back without a pass";
    EXPECT_TRUE(faults_.empty());
  }
}

// A faulty line met by a detached pass is told by Shown(), not reported; the remembered line of
// the carried passes stays as it was.
TEST_F(PassSchedulerTest, ADetachedPassKeepsItsFaultToItself) {
  SetScript(kWandering);
  Paint();
  ASSERT_EQ(faults_.size(), 1u);
  ASSERT_EQ(scheduler_.Carried().ErrorLineNum, 3);
  const std::string error_text = scheduler_.ErrorText();
  scheduler_.ForgetErrorLine();
  for (const int upto : {5, 4, 3, 4}) {
    SCOPED_TRACE(upto);
    script::PassInputs step = inputs_;
    step.upto = upto;
    scheduler_.PaintFrom(step, {});
    ASSERT_NE(scheduler_.Shown(), nullptr);
    const bool faulty = upto >= 4;
    EXPECT_EQ(scheduler_.Shown()->outcome,
              faulty ? script::PassOutcome::Faulted : script::PassOutcome::Completed);
    EXPECT_EQ(scheduler_.Shown()->ErrorText, faulty ? "Ошибка в команде Эллипс (строка 4)" : "");
  }
  EXPECT_EQ(faults_.size(), 1u);
  EXPECT_EQ(scheduler_.Carried().ErrorLineNum, -1);
  EXPECT_EQ(scheduler_.ErrorText(), error_text);
}

// The carried passes' picture comes back only when a paint would show it: for other inputs, or
// once the carried state has changed, the next paint runs its pass.
TEST_F(PassSchedulerTest, TheCarriedPictureComesBackOnlyForItsInputsAndState) {
  SetScript({"Окружность 60, 60, 30"});
  Paint();
  script::PassInputs step = inputs_;
  step.upto = 1;
  scheduler_.PaintFrom(step, {});
  script::PassInputs wider = inputs_;
  wider.width += 10;
  EXPECT_FALSE(scheduler_.ShowCarried(wider));
  EXPECT_TRUE(scheduler_.ShowsDetached());
  const int run = scheduler_.PassesRun();
  inputs_ = wider;
  Paint();
  EXPECT_EQ(scheduler_.PassesRun(), run + 1);
  EXPECT_FALSE(scheduler_.ShowsDetached());

  // A fault remembered, then forgotten while the detached paints cover its picture (F5).
  SetScript({"Окружность 60, 60, 30", "Круг 1, 2, 3"});
  Paint();
  ASSERT_EQ(scheduler_.Carried().ErrorLineNum, 1);
  scheduler_.PaintFrom(step, {});
  scheduler_.ForgetErrorLine();
  EXPECT_FALSE(scheduler_.ShowCarried(inputs_));
}

// A newer detached paint abandons the older one on the worker: only its picture is shown.
TEST_F(PassSchedulerTest, ANewerDetachedPaintSupersedesTheOneOnTheWorker) {
  scheduler_.SetTiming(kAlwaysOnWorker);
  SetScript(ManyCircles());
  detached_ = script::CarriedState{};
  for (const int upto : {20000, 19999, 19998}) {
    inputs_.upto = upto;
    Paint();
  }
  raster::Surface drawn;
  const script::PassReport expected = Report({inputs_, {}}, &drawn);
  scheduler_.FinishAll();
  EXPECT_EQ(scheduler_.PassesRun(), 1);
  EXPECT_TRUE(SamePixels(shown_, drawn));
  ASSERT_NE(scheduler_.Shown(), nullptr);
  EXPECT_TRUE(scheduler_.Shown()->end == expected.end);
}

// No paint records which line wrote a pixel unless that is wanted; once it is, the record is of
// the very pass whose picture is on the surface, its start state included.
TEST_F(PassSchedulerTest, TheRecordIsOfThePictureOnTheSurfaceAndOnlyWhenWanted) {
  for (const bool on_worker : {false, true}) {
    SCOPED_TRACE(on_worker ? "on the worker" : "inside the paint");
    scheduler_.StartAfresh();
    scheduler_.SetRecordWanted(false);
    scheduler_.SetTiming(on_worker ? kAlwaysOnWorker : PassScheduler::Timing{});
    SetScript({"Линия к 100, 50", "Окружность 60, 60, 30", "Линия к 20, 120"});
    const int recording = scheduler_.RecordingPassesRun();
    const int extras_before = scheduler_.ExtraPassesRun();
    for (int paint = 0; paint < 3; ++paint) {
      Paint();
      scheduler_.FinishAll();
    }
    EXPECT_EQ(scheduler_.RecordingPassesRun(), recording);
    EXPECT_EQ(scheduler_.ExtraPassesRun(), extras_before);
    EXPECT_EQ(scheduler_.Record(), nullptr);

    // The last pass started where the one before it ended, not at (0, 0).
    const script::PassRequest on_surface{inputs_, scheduler_.Carried()};
    const int extras = scheduler_.ExtraPassesRun();
    const int changes = shown_changes_;
    scheduler_.SetRecordWanted(true);
    scheduler_.FinishAll();
    EXPECT_EQ(scheduler_.ExtraPassesRun(), extras + 1);
    EXPECT_GT(shown_changes_, changes);
    EXPECT_TRUE(SameRecord(scheduler_.Record(), Recorded(on_surface)));
    ASSERT_NE(scheduler_.Record(), nullptr);
    EXPECT_EQ(scheduler_.Record()->LineAt(60, 30), 2) << "the circle's top";
    EXPECT_EQ(scheduler_.Record()->LineAt(60, 85), 3) << "line 3 drew over line 1";
    EXPECT_EQ(scheduler_.Record()->LineAt(0, 0), 0) << "the first pass's line from (0, 0)";
  }
}

// While the record is wanted a paint's pass makes it as it draws: no pass of its own, and the
// record is there as soon as the picture is, detached paints' pictures too.
TEST_F(PassSchedulerTest, WhileTheRecordIsWantedThePaintsPassesMakeIt) {
  for (const bool on_worker : {false, true}) {
    SCOPED_TRACE(on_worker ? "on the worker" : "inside the paint");
    scheduler_.SetTiming(on_worker ? kAlwaysOnWorker : PassScheduler::Timing{});
    scheduler_.SetRecordWanted(true);
    SetScript({"Окружность 60, 60, 30", on_worker ? "Линия 0, 0, 90, 90" : "Линия 0, 0, 9, 9"});
    const int extras = scheduler_.ExtraPassesRun();
    const int recording = scheduler_.RecordingPassesRun();
    const script::PassRequest request{inputs_, scheduler_.Carried()};
    Paint();
    scheduler_.FinishAll();
    EXPECT_TRUE(SameRecord(scheduler_.Record(), Recorded(request)));
    const script::PassInputs whole = inputs_;
    inputs_.upto = 1;
    detached_ = script::CarriedState{};
    Paint();
    scheduler_.FinishAll();
    EXPECT_TRUE(SameRecord(scheduler_.Record(), Recorded({inputs_, {}})));
    ASSERT_NE(scheduler_.Record(), nullptr);
    EXPECT_EQ(scheduler_.Record()->LineAt(5, 5), 0) << "line 2 is not in the step's picture";
    EXPECT_EQ(scheduler_.ExtraPassesRun(), extras);
    EXPECT_EQ(scheduler_.RecordingPassesRun(), recording + 2);
    detached_.reset();
    inputs_ = whole;
    EXPECT_TRUE(scheduler_.ShowCarried(inputs_));
    scheduler_.FinishAll();
    EXPECT_TRUE(SameRecord(scheduler_.Record(), Recorded(request)))
        << "the picture that came back has its record made again";
  }
}

// A paint that needs another picture abandons the record being made for the old one.
TEST_F(PassSchedulerTest, ANewPictureSupersedesTheRecordOfTheOldOne) {
  scheduler_.SetTiming(kAlwaysOnWorker);
  std::vector<std::string> lines(20000, "Окружность 60, 60, 30");
  SetScript(lines);
  Paint();
  scheduler_.FinishAll();
  scheduler_.SetRecordWanted(true);
  EXPECT_TRUE(scheduler_.Busy());
  EXPECT_FALSE(scheduler_.Pending()) << "a record is no paint's pass";
  lines.push_back("Линия 0, 0, 90, 90");
  SetScript(lines);
  Paint();
  scheduler_.FinishAll();
  EXPECT_TRUE(SameRecord(scheduler_.Record(), Recorded({inputs_, scheduler_.Carried()})));
  EXPECT_EQ(scheduler_.Record()->LineAt(45, 45), 20001);
}

// The state after a line, of the pass on the surface: what a pass from its start to that line
// ends in, whether it runs, stops at the line or is known without a pass.
TEST_F(PassSchedulerTest, TheEndStateAfterALineIsThatOfThePassOnTheSurface) {
  for (const bool on_worker : {false, true}) {
    SCOPED_TRACE(on_worker ? "on the worker" : "inside the paint");
    scheduler_.StartAfresh();
    scheduler_.SetTiming(on_worker ? kAlwaysOnWorker : PassScheduler::Timing{});
    SetScript(kWandering);
    Paint();
    scheduler_.FinishAll();
    // The paint after the fault's box starts at (100, 50) and stops before line 4.
    const script::PassRequest on_surface{inputs_, scheduler_.Carried()};
    Paint();
    scheduler_.FinishAll();
    ASSERT_FALSE(scheduler_.ShowsDetached());
    ASSERT_EQ(scheduler_.Shown()->outcome, script::PassOutcome::StoppedAtRemembered);
    for (int line = 1; line <= 6; ++line) {
      SCOPED_TRACE(line);
      script::PassRequest upto = on_surface;
      upto.inputs.upto = line;
      const script::PassReport expected = Report(upto);
      scheduler_.WantEndAfter(line);
      scheduler_.FinishAll();
      const std::optional<script::CarriedState> end = scheduler_.EndAfter(line);
      ASSERT_TRUE(end.has_value());
      EXPECT_TRUE(*end == expected.end);
      EXPECT_EQ(end->canvas.current, expected.end.canvas.current);
    }
  }
}

}  // namespace
}  // namespace konturin::app
