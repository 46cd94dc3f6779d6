// The passes behind the surface's paints: a picture reused, a pass run at once, or one run on
// the worker while the window goes on.
#include <utility>

#include "app/editor/EditorLines.h"
#include "app/surface/PaintBox.h"
#include "app/surface/PassWorker.h"
#include "app/window/umain.h"

using konturin::app::FinishedPass;
using konturin::app::PassJob;
using konturin::script::LineSnapshot;
using konturin::script::PassOutcome;
using konturin::script::PassRequest;

namespace {

// Below this many lines the fixed costs of a pass hide what a line costs.
constexpr int kLinesToLearnFrom = 1000;

// The lines a pass interpreted: all of them, or those before the line it stopped at.
int LinesRead(const FinishedPass& finished) {
  if (finished.report.outcome == PassOutcome::Completed) return finished.lines;
  return std::max(finished.report.end.ErrorLineNum, 0);
}

}  // namespace

void TForm1::PaintBox1Paint(QObject* /*Sender*/) {
  const PassRequest request{{lines_->Version(), pass_.Scale, PaintBox1->width(),
                             PaintBox1->height(), PaintBox1->Background()},
                            StateToCarry()};
  if (show_finished_ && on_surface_ && on_surface_->request.inputs == request.inputs) return;
  if (on_surface_ && on_surface_->reusable && on_surface_->request == request) {
    // The pass would draw what is on the surface and end where that pass ended.
    Carry(on_surface_->end);
    ++pass_count_;
    UpdateErrorMark();
    return;
  }
  // Another paint of the same pass (an expose while it runs) waits for it too.
  if (on_worker_ && on_worker_->request == request) return;
  StartPass(request);
}

void TForm1::StartPass(PassRequest request) {
  // Taken only for a pass that runs: a snapshot copies a pointer per chunk of lines.
  LineSnapshot lines = lines_->Snapshot();
  const std::chrono::duration<double> expected(seconds_per_line_ * lines.Count());
  PassJob job{++last_job_id_, request, std::move(lines), std::move(spare_surface_)};
  if (expected <= inline_limit_) {
    if (on_worker_) worker_->Abandon();
    on_worker_.reset();
    AdoptPass(konturin::app::RunPassJob(std::move(job)));
    return;
  }
  const std::uint64_t id = job.id;
  on_worker_ = PassOnWorker{id, request, false};
  worker_->Start(std::move(job));
  // A pass that is nearly done is worth a short wait: the paint then shows it, as a paint that
  // runs its pass at once does, instead of the last picture.
  if (expected <= wait_limit_ && worker_->WaitFor(id, wait_limit_)) TakeFinishedPass(true);
}

void TForm1::TakeFinishedPass(bool in_paint) {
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
  if (forget_error_line) ForgetErrorLine();
  if (!in_paint) {
    show_finished_ = true;
    PaintBox1->repaint();
    show_finished_ = false;
  }
}

void TForm1::AdoptPass(FinishedPass finished) {
  ++passes_run_;
  const int read = LinesRead(finished);
  if (read >= kLinesToLearnFrom) {
    seconds_per_line_ = std::chrono::duration<double>(finished.took).count() / read;
  }
  std::swap(PaintBox1->Surface(), finished.surface);
  spare_surface_ = std::move(finished.surface);
  Carry(finished.report.end);
  const bool faulted = finished.report.outcome == PassOutcome::Faulted;
  on_surface_ = PassOnSurface{finished.request, finished.report.end, !faulted};
  ++pass_count_;
  if (faulted) {
    pass_.ErrorText = std::move(finished.report.ErrorText);
    ShowCodeError();
  }
  UpdateErrorMark();
}

void TForm1::FinishPendingPass() {
  while (on_worker_) {
    if (worker_->WaitFor(on_worker_->id, std::chrono::milliseconds(100))) TakeFinishedPass(false);
  }
}

konturin::script::CarriedState TForm1::StateToCarry() const {
  return {canvas_state_, pass_.FillColor, pass_.ErrorLineNum};
}

void TForm1::Carry(const konturin::script::CarriedState& state) {
  canvas_state_ = state.canvas;
  pass_.FillColor = state.FillColor;
  pass_.ErrorLineNum = state.ErrorLineNum;
}
