#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "raster/Surface.h"
#include "script/LineStore.h"
#include "script/SurfacePass.h"

namespace konturin::app {

class PassWorker;
struct FinishedPass;

// How every paint of the surface gets its picture, and the state the passes carry from one to
// the next. A paint whose pass would start from the inputs and state of the pass on the surface
// shows that pass's picture again; a short pass runs at once, inside the paint; a long one runs
// on the worker, the surface showing the last picture until it is done, and a newer paint
// abandons it.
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
  // Takes the pass that finished on the worker, if no newer paint has asked for another since,
  // and has the surface repainted to show it.
  void TakeFinished();
  // Waits for the pass on the worker, if any, and puts its picture on the surface.
  void FinishPending();

  // Forgets the remembered faulty line. A pass on the worker started before it; the line it may
  // remember is forgotten once it is taken.
  void ForgetErrorLine();
  // The state of a window just opened: the canvas's defaults, a white fill, no remembered
  // faulty line and no message.
  void StartAfresh();
  // The next paint runs its pass even if the surface shows its picture.
  void ForgetPassOnSurface() { on_surface_.reset(); }

  // The state the next pass starts from: where the last pass taken ended.
  const script::CarriedState& Carried() const { return carried_; }
  // The whole message of the last fault met, as the user is shown it.
  const std::string& ErrorText() const { return error_text_; }
  bool Pending() const { return on_worker_.has_value(); }
  // The paints that have drawn the script, whether their pass ran or its picture was reused.
  int Paints() const { return paints_; }
  // The passes that ran to their end and were taken.
  int PassesRun() const { return passes_run_; }

 private:
  struct PassOnSurface {
    script::PassRequest request;
    script::CarriedState end;
    // A pass that reported a fault must run again to report it again.
    bool reusable = false;
  };
  struct PassOnWorker {
    std::uint64_t id = 0;
    script::PassRequest request;
    // The error line was forgotten after the paint that started it; it stays forgotten.
    bool forget_error_line = false;
  };

  void StartPass(const script::PassRequest& request);
  // `in_paint`: the paint that waited for it shows it; otherwise the surface is repainted.
  void TakeFinishedPass(bool in_paint);
  void AdoptPass(FinishedPass finished);
  void LearnCost(const FinishedPass& finished);

  raster::Surface& shown_;
  Owner owner_;
  Timing timing_;
  // What a line costs, learnt from the passes that ran: it tells a short pass from a long one.
  double seconds_per_line_ = timing_.seconds_per_line;
  script::CarriedState carried_;
  std::string error_text_;
  int paints_ = 0;
  int passes_run_ = 0;
  std::optional<PassOnSurface> on_surface_;
  std::optional<PassOnWorker> on_worker_;
  // The paint after a pass finished on the worker shows that pass's picture.
  bool show_finished_ = false;
  std::uint64_t last_job_id_ = 0;
  raster::Surface spare_surface_;
  std::unique_ptr<PassWorker> worker_;  // last: it calls back into everything above
};

}  // namespace konturin::app
