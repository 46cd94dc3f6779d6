#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "raster/Surface.h"
#include "script/LineStore.h"
#include "script/PixelLines.h"
#include "script/SurfacePass.h"
#include "script/TextAlternative.h"

namespace konturin::app {

class PassWorker;
struct FinishedPass;

// How every paint of the surface gets its picture, and the state the passes carry from one to
// the next. A paint whose pass would start from the inputs and state of the pass on the surface
// shows that pass's picture again; a short pass runs at once, inside the paint; a long one runs
// on the worker, the surface showing the last picture until it is done, and a newer paint
// abandons it.
//
// Besides the paints that carry the state (Paint), a paint may be detached (PaintFrom): its pass
// starts from a state it is given, and neither its end state nor its fault is taken up; the
// picture of the carried passes it covers is kept aside, to be shown again (ShowCarried). And
// two things about the picture on the surface can be asked for, each worked out once for it by
// a pass of its own, at once or on the worker like a paint's (a newer paint abandons it): which
// line wrote each of its pixels (SetRecordWanted, Record), and the state its pass was in after a
// given line (WantEndAfter, EndAfter).
class PassScheduler {
 public:
  // What the scheduler asks of its owner. All but `worker_finished` are called on the thread
  // that calls the scheduler, and none may be empty.
  struct Owner {
    // The lines as they are now, for a pass that runs: the version the paint named.
    std::function<script::LineSnapshot()> snapshot;
    // Called on the worker's thread when a pass there has finished; the owner then calls
    // TakeFinished on its own thread.
    std::function<void()> worker_finished;
    // A pass met a faulty line: ErrorLineNum and ErrorText() already tell which, and the
    // surface shows what the pass drew up to it. Called inside the paint when the pass ran
    // there, so no modal loop may run in it.
    std::function<void()> fault;
    // The carried state was taken from a pass, run or reused; the remembered faulty line may
    // have changed.
    std::function<void()> state_changed;
    // A pass finished on the worker outside any paint: the surface is to be painted now, and
    // that paint shows it.
    std::function<void()> repaint;
    // What is known of the picture on the surface changed: another picture is there (Shown()),
    // or its record or the end state asked for came. Called inside the paint when that is where
    // it happened.
    std::function<void()> shown_changed;
  };

  struct Timing {
    // What a line is taken to cost until a pass of enough lines has shown it.
    double seconds_per_line = 2e-6;
    // A pass expected to take longer than this runs on the worker ...
    std::chrono::milliseconds inline_limit{8};
    // ... and a paint waits this long for it, if it is expected to be done by then.
    std::chrono::milliseconds wait_limit{40};
  };

  // `shown` is the surface the paints show; a finished pass's picture is swapped into it.
  PassScheduler(raster::Surface& shown, Owner owner);
  // Stops the worker first: it calls back into the owner.
  ~PassScheduler();
  PassScheduler(const PassScheduler&) = delete;
  PassScheduler& operator=(const PassScheduler&) = delete;

  // Replaces the limits, and the cost of a line learnt so far.
  void SetTiming(const Timing& timing);

  // One paint of the surface. `inputs` are everything its pass depends on but the carried
  // state, which the scheduler keeps.
  void Paint(const script::PassInputs& inputs);
  // A detached paint: its pass starts from `start`, its end state is not carried on and its
  // fault is not reported through the owner (Shown() has it). A paint from the same inputs and
  // start shows its picture again, fault or none.
  void PaintFrom(const script::PassInputs& inputs, const script::CarriedState& start);
  // Ends the detached paints: abandons one on the worker, and puts back the picture of the
  // carried passes they covered if a paint of `inputs` would show it (the carried state unchanged
  // since). False when it did not: the next Paint then runs its pass.
  bool ShowCarried(const script::PassInputs& inputs);
  // Takes the pass that finished on the worker, if no newer paint has asked for another since,
  // and has the surface repainted to show it.
  void TakeFinished();
  // Waits for the paint's pass on the worker, if any, and puts its picture on the surface.
  void FinishPending();
  // Waits for every pass on the worker, the record's and the end state's too.
  void FinishAll();

  // Forgets the remembered faulty line. A pass on the worker started before it; the line it may
  // remember is forgotten once it is taken.
  void ForgetErrorLine();
  // The state of a window just opened: the canvas's defaults, a white fill, no remembered
  // faulty line and no message.
  void StartAfresh();
  // The next paint runs its pass even if the surface shows its picture.
  void ForgetPassOnSurface();

  // While wanted, every paint's pass also records which line wrote each pixel, and a picture
  // on the surface without its record gets one.
  void SetRecordWanted(bool wanted);
  // The record of the picture on the surface; null until it is made.
  const script::PixelLines* Record() const;
  // Asks for the state the pass on the surface was in after `line` (counted from 1), from the
  // same start and inputs; 0: nothing is wanted. It is worked out without drawing: no state a
  // pass carries depends on a pixel.
  void WantEndAfter(std::int32_t line);
  // That state, once known for the picture on the surface.
  std::optional<script::CarriedState> EndAfter(std::int32_t line) const;

  // The pass whose picture is on the surface, and what it was asked; null before the first.
  const script::PassReport* Shown() const;
  // The picture on the surface in words, or null before the first. While wanted, every paint's
  // pass tells it as it draws (a per cent or so of the pass, on the worker for a long one);
  // otherwise it is told when first asked for each picture, by a pass of its own on the
  // calling thread that draws nothing (a quarter of a pass or so): the passes that paint pay
  // nothing for words no one may ever read.
  void SetTextWanted(bool wanted) { text_wanted_ = wanted; }
  const script::TextAlternative* ShownText();
  const script::PassRequest* ShownRequest() const;
  // Whether the picture on the surface is a detached paint's.
  bool ShowsDetached() const { return on_surface_ && !on_surface_->carried; }

  // The state the next pass starts from: where the last pass taken ended.
  const script::CarriedState& Carried() const { return carried_; }
  // The whole message of the last fault met, as the user is shown it.
  const std::string& ErrorText() const { return error_text_; }
  // A paint's pass runs on the worker.
  bool Pending() const;
  // Any pass runs on the worker: a paint's, the record's or the end state's.
  bool Busy() const { return on_worker_.has_value(); }
  // The paints that have drawn the script, whether their pass ran or its picture was reused.
  int Paints() const { return paints_; }
  // The paints' passes that ran to their end and were taken.
  int PassesRun() const { return passes_run_; }
  // The passes run for a record or an end state, beside the paints'.
  int ExtraPassesRun() const { return extra_passes_run_; }
  // How many of the paints' passes recorded which line wrote each pixel.
  int RecordingPassesRun() const { return recording_passes_run_; }

 private:
  enum class Work { Picture, Record, EndState };
  // The learnt cost of a line, one for each kind of pass.
  enum Cost { kPlain, kRecording, kStateOnly, kCosts };

  struct PassOnSurface {
    script::PassRequest request;
    script::PassReport report;
    // The lines it read, for its record and its end states.
    script::LineSnapshot lines;
    int line_count = 0;
    // Its end state became the carried state: a paint's, not a detached paint's.
    bool carried = true;
    // A carried pass that reported a fault must run again to report it again.
    bool reusable = false;
  };
  // The picture of the carried passes while detached ones cover it.
  struct CoveredPicture {
    PassOnSurface pass;
    raster::Surface picture;
  };
  struct PassOnWorker {
    std::uint64_t id = 0;
    Work work = Work::Picture;
    script::PassRequest request;
    bool carried = true;
    // The error line was forgotten after the paint that started it; it stays forgotten.
    bool forget_error_line = false;
    Cost cost = kPlain;
    std::int32_t line = 0;  // of an end state
    std::uint64_t of = 0;   // the picture a record or an end state is for
  };

  void PaintPass(const script::PassRequest& request, bool carried);
  void StartPass(const script::PassRequest& request, bool carried);
  // `in_paint`: the paint that waited for it shows it; otherwise the surface is repainted.
  void TakeFinishedPass(bool in_paint);
  void ShowPass(FinishedPass finished, bool carried, Cost cost);
  void LearnCost(const FinishedPass& finished, Cost cost);
  std::chrono::duration<double> Expected(Cost cost, int lines,
                                         const script::PassInputs& inputs) const;
  // Abandons what runs on the worker, whatever it is.
  void AbandonWorker();
  void PictureChanged();
  // Starts the pass for the record or the end state wanted, if the worker is free for it.
  void StartExtras();
  void StartExtra(Work work);
  void TakeExtra(FinishedPass finished, const PassOnWorker& job);
  bool EndKnownWithoutPass(std::int32_t line) const;

  raster::Surface& shown_;
  Owner owner_;
  Timing timing_;
  // What a line costs, learnt from the passes that ran: it tells a short pass from a long one.
  double seconds_per_line_[kCosts];
  script::CarriedState carried_;
  std::string error_text_;
  int paints_ = 0;
  int passes_run_ = 0;
  int extra_passes_run_ = 0;
  int recording_passes_run_ = 0;
  std::optional<PassOnSurface> on_surface_;
  std::optional<CoveredPicture> covered_;
  std::optional<PassOnWorker> on_worker_;
  // Counts the pictures put on the surface: what is known of one is known of this one only.
  std::uint64_t picture_number_ = 0;
  bool record_wanted_ = false;
  std::optional<script::PixelLines> record_;
  std::uint64_t record_of_ = 0;
  std::int32_t end_line_wanted_ = 0;
  struct EndState {
    std::int32_t line = 0;
    script::CarriedState end;
    std::uint64_t of = 0;
  };
  std::optional<EndState> end_after_;
  bool text_wanted_ = false;
  std::optional<script::TextAlternative> text_;
  std::uint64_t text_of_ = 0;
  // The paint after a pass finished on the worker shows that pass's picture.
  bool show_finished_ = false;
  std::uint64_t last_job_id_ = 0;
  raster::Surface spare_surface_;
  std::optional<script::PixelLines> spare_record_;
  std::unique_ptr<PassWorker> worker_;  // last: it calls back into everything above
};

}  // namespace konturin::app
