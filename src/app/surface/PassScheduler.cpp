#include "app/surface/PassScheduler.h"

#include <algorithm>
#include <utility>

#include "app/surface/PassWorker.h"

namespace konturin::app {
namespace {

using script::PassOutcome;
using script::PassRequest;

// Below this many lines the fixed costs of a pass hide what a line costs.
constexpr int kLinesToLearnFrom = 1000;

// The lines a pass interpreted: all of them, or those before the line it stopped at.
int LinesRead(const FinishedPass& finished) {
  if (finished.report.outcome == PassOutcome::Completed) return finished.lines;
  return std::max(finished.report.end.ErrorLineNum, 0);
}

}  // namespace

PassScheduler::PassScheduler(raster::Surface& shown, Owner owner)
    : shown_(shown),
      owner_(std::move(owner)),
      worker_(std::make_unique<PassWorker>([this] { owner_.worker_finished(); })) {}

PassScheduler::~PassScheduler() { worker_.reset(); }

void PassScheduler::SetTiming(const Timing& timing) {
  timing_ = timing;
  seconds_per_line_ = timing.seconds_per_line;
}

void PassScheduler::Paint(const script::PassInputs& inputs) {
  const PassRequest request{inputs, carried_};
  if (show_finished_ && on_surface_ && on_surface_->request.inputs == request.inputs) return;
  if (on_surface_ && on_surface_->reusable && on_surface_->request == request) {
    // The pass would draw what is on the surface and end where that pass ended.
    carried_ = on_surface_->end;
    ++paints_;
    owner_.state_changed();
    return;
  }
  // Another paint of the same pass (an expose while it runs) waits for it too.
  if (on_worker_ && on_worker_->request == request) return;
  StartPass(request);
}

void PassScheduler::StartPass(const PassRequest& request) {
  // Taken only for a pass that runs: a snapshot copies a pointer per chunk of lines.
  script::LineSnapshot lines = owner_.snapshot();
  const std::chrono::duration<double> expected(seconds_per_line_ * lines.Count());
  PassJob job{++last_job_id_, request, std::move(lines), std::move(spare_surface_)};
  if (expected <= timing_.inline_limit) {
    if (on_worker_) worker_->Abandon();
    on_worker_.reset();
    AdoptPass(RunPassJob(std::move(job)));
    return;
  }
  const std::uint64_t id = job.id;
  on_worker_ = PassOnWorker{id, request, false};
  worker_->Start(std::move(job));
  // A pass that is nearly done is worth a short wait: the paint then shows it, as a paint that
  // runs its pass at once does, instead of the last picture.
  if (expected <= timing_.wait_limit && worker_->WaitFor(id, timing_.wait_limit)) {
    TakeFinishedPass(true);
  }
}

void PassScheduler::TakeFinished() { TakeFinishedPass(false); }

void PassScheduler::TakeFinishedPass(bool in_paint) {
  std::optional<FinishedPass> finished = worker_->TakeFinished();
  if (!finished) return;
  if (!on_worker_ || finished->id != on_worker_->id) {
    // Superseded: a newer paint has asked for another pass.
    spare_surface_ = std::move(finished->surface);
    return;
  }
  const bool forget_error_line = on_worker_->forget_error_line;
  on_worker_.reset();
  AdoptPass(std::move(*finished));
  if (forget_error_line) {
    carried_.ErrorLineNum = -1;
    owner_.state_changed();
  }
  if (!in_paint) {
    show_finished_ = true;
    owner_.repaint();
    show_finished_ = false;
  }
}

void PassScheduler::AdoptPass(FinishedPass finished) {
  ++passes_run_;
  LearnCost(finished);
  std::swap(shown_, finished.surface);
  spare_surface_ = std::move(finished.surface);
  carried_ = finished.report.end;
  const bool faulted = finished.report.outcome == PassOutcome::Faulted;
  on_surface_ = PassOnSurface{finished.request, finished.report.end, !faulted};
  ++paints_;
  if (faulted) {
    error_text_ = std::move(finished.report.ErrorText);
    owner_.fault();
  }
  owner_.state_changed();
}

void PassScheduler::LearnCost(const FinishedPass& finished) {
  const int read = LinesRead(finished);
  if (read >= kLinesToLearnFrom) {
    seconds_per_line_ = std::chrono::duration<double>(finished.took).count() / read;
  }
}

void PassScheduler::FinishPending() {
  while (on_worker_) {
    if (worker_->WaitFor(on_worker_->id, std::chrono::milliseconds(100))) TakeFinishedPass(false);
  }
}

void PassScheduler::ForgetErrorLine() {
  carried_.ErrorLineNum = -1;
  if (on_worker_) on_worker_->forget_error_line = true;
}

void PassScheduler::StartAfresh() {
  carried_ = script::CarriedState{};
  error_text_.clear();
  ForgetErrorLine();
}

}  // namespace konturin::app
