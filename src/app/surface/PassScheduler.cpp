#include "app/surface/PassScheduler.h"

#include <algorithm>
#include <utility>

#include "app/surface/PassWorker.h"
#include "script/PassDescription.h"

namespace konturin::app {
namespace {

using script::PassOutcome;
using script::PassRequest;

// Below this many lines the fixed costs of a pass hide what a line costs.
constexpr int kLinesToLearnFrom = 1000;
// Until passes of their own have shown it: what a line costs a pass that also records its
// pixels' lines, and one that only interprets (it draws on an empty surface), against a plain
// pass's line.
constexpr double kRecordingCost = 2.0;
constexpr double kStateOnlyCost = 0.25;

// The lines a pass of `inputs` reads of `count`: all of them, or those up to its last one.
int LinesToRead(int count, const script::PassInputs& inputs) {
  if (inputs.upto == script::kEveryLine) return count;
  return std::clamp(inputs.upto, 0, count);
}

// The lines a pass interpreted: all it was to read, or those before the line it stopped at.
int LinesRead(const FinishedPass& finished) {
  if (finished.report.outcome == PassOutcome::Completed) {
    return LinesToRead(finished.lines, finished.request.inputs);
  }
  return std::max(finished.report.end.ErrorLineNum, 0);
}

}  // namespace

PassScheduler::PassScheduler(raster::Surface& shown, Owner owner)
    : shown_(shown),
      owner_(std::move(owner)),
      worker_(std::make_unique<PassWorker>([this] { owner_.worker_finished(); })) {
  SetTiming(timing_);
}

PassScheduler::~PassScheduler() { worker_.reset(); }

void PassScheduler::SetTiming(const Timing& timing) {
  timing_ = timing;
  seconds_per_line_[kPlain] = timing.seconds_per_line;
  seconds_per_line_[kRecording] = timing.seconds_per_line * kRecordingCost;
  seconds_per_line_[kStateOnly] = timing.seconds_per_line * kStateOnlyCost;
}

void PassScheduler::Paint(const script::PassInputs& inputs) {
  PaintPass(PassRequest{inputs, carried_}, true);
}

void PassScheduler::PaintFrom(const script::PassInputs& inputs, const script::CarriedState& start) {
  PaintPass(PassRequest{inputs, start}, false);
}

void PassScheduler::PaintPass(const PassRequest& request, bool carried) {
  const bool same_kind = on_surface_ && on_surface_->carried == carried;
  if (show_finished_ && same_kind && on_surface_->request.inputs == request.inputs) return;
  if (same_kind && on_surface_->reusable && on_surface_->request == request) {
    // The pass would draw what is on the surface and end where that pass ended.
    ++paints_;
    if (carried) {
      carried_ = on_surface_->report.end;
      owner_.state_changed();
    }
    return;
  }
  // Another paint of the same pass (an expose while it runs) waits for it too.
  if (Pending() && on_worker_->carried == carried && on_worker_->request == request) return;
  StartPass(request, carried);
}

std::chrono::duration<double> PassScheduler::Expected(Cost cost, int lines,
                                                      const script::PassInputs& inputs) const {
  return std::chrono::duration<double>(seconds_per_line_[cost] * LinesToRead(lines, inputs));
}

namespace {

std::optional<script::PixelLines> TakeBuffer(std::optional<script::PixelLines>& spare) {
  std::optional<script::PixelLines> buffer = std::move(spare);
  spare.reset();
  if (!buffer) buffer.emplace();
  return buffer;
}

}  // namespace

void PassScheduler::StartPass(const PassRequest& request, bool carried) {
  // Taken only for a pass that runs: a snapshot copies a pointer per chunk of lines.
  script::LineSnapshot lines = owner_.snapshot();
  const Cost cost = record_wanted_ ? kRecording : kPlain;
  const auto expected = Expected(cost, lines.Count(), request.inputs);
  PassJob job{++last_job_id_, request, std::move(lines), std::move(spare_surface_), std::nullopt};
  if (record_wanted_) job.record = TakeBuffer(spare_record_);
  job.tell = text_wanted_;
  if (expected <= timing_.inline_limit) {
    AbandonWorker();
    ShowPass(RunPassJob(std::move(job)), carried, cost);
    return;
  }
  const std::uint64_t id = job.id;
  on_worker_ = PassOnWorker{
      .id = id, .work = Work::Picture, .request = request, .carried = carried, .cost = cost};
  worker_->Start(std::move(job));
  // A pass that is nearly done is worth a short wait: the paint then shows it, as a paint that
  // runs its pass at once does, instead of the last picture.
  if (expected <= timing_.wait_limit && worker_->WaitFor(id, timing_.wait_limit)) {
    TakeFinishedPass(true);
  }
}

void PassScheduler::AbandonWorker() {
  if (!on_worker_) return;
  worker_->Abandon();
  on_worker_.reset();
}

void PassScheduler::TakeFinished() { TakeFinishedPass(false); }

void PassScheduler::TakeFinishedPass(bool in_paint) {
  std::optional<FinishedPass> finished = worker_->TakeFinished();
  if (!finished) return;
  if (!on_worker_ || finished->id != on_worker_->id) {
    // Superseded: a newer paint has asked for another pass.
    if (finished->surface.Width() > spare_surface_.Width()) {
      spare_surface_ = std::move(finished->surface);
    }
    if (finished->record && !spare_record_) spare_record_ = std::move(finished->record);
    return;
  }
  const PassOnWorker job = *on_worker_;
  on_worker_.reset();
  if (job.work != Work::Picture) {
    TakeExtra(std::move(*finished), job);
    return;
  }
  ShowPass(std::move(*finished), job.carried, job.cost);
  if (job.forget_error_line) {
    carried_.ErrorLineNum = -1;
    owner_.state_changed();
  }
  if (!in_paint) {
    show_finished_ = true;
    owner_.repaint();
    show_finished_ = false;
  }
}

void PassScheduler::ShowPass(FinishedPass finished, bool carried, Cost cost) {
  ++passes_run_;
  if (finished.record) ++recording_passes_run_;
  LearnCost(finished, cost);
  std::swap(shown_, finished.surface);
  if (!carried && on_surface_ && on_surface_->carried) {
    // Kept to be shown again when the detached paints end.
    covered_ = CoveredPicture{std::move(*on_surface_), std::move(finished.surface)};
  } else {
    spare_surface_ = std::move(finished.surface);
  }
  if (carried) covered_.reset();
  const bool faulted = finished.report.outcome == PassOutcome::Faulted;
  const int line_count = finished.lines;
  on_surface_ = PassOnSurface{.request = finished.request,
                              .report = std::move(finished.report),
                              .lines = std::move(finished.snapshot),
                              .line_count = line_count,
                              .carried = carried,
                              .reusable = !(carried && faulted)};
  ++paints_;
  PictureChanged();
  if (finished.text) {
    text_ = std::move(finished.text);
    text_of_ = picture_number_;
  }
  if (finished.record) {
    record_ = std::move(finished.record);
    record_of_ = picture_number_;
  }
  if (carried) {
    carried_ = on_surface_->report.end;
    if (faulted) {
      error_text_ = on_surface_->report.ErrorText;
      owner_.fault();
    }
    owner_.state_changed();
  }
  owner_.shown_changed();
  StartExtras();
}

void PassScheduler::PictureChanged() {
  ++picture_number_;
  if (record_) {
    spare_record_ = std::move(record_);
    record_.reset();
  }
}

void PassScheduler::LearnCost(const FinishedPass& finished, Cost cost) {
  const int read = LinesRead(finished);
  if (read >= kLinesToLearnFrom) {
    seconds_per_line_[cost] = std::chrono::duration<double>(finished.took).count() / read;
  }
}

bool PassScheduler::ShowCarried(const script::PassInputs& inputs) {
  // A detached paint's pass, or what was being worked out about its picture, is of no use now.
  if (on_worker_ && (!on_worker_->carried || ShowsDetached())) AbandonWorker();
  if (!covered_) return on_surface_ && on_surface_->carried;
  CoveredPicture covered = std::move(*covered_);
  covered_.reset();
  if (!(covered.pass.request.inputs == inputs && covered.pass.report.end == carried_)) {
    if (covered.picture.Width() > spare_surface_.Width()) {
      spare_surface_ = std::move(covered.picture);
    }
    return false;
  }
  std::swap(shown_, covered.picture);
  spare_surface_ = std::move(covered.picture);
  on_surface_ = std::move(covered.pass);
  PictureChanged();
  owner_.shown_changed();
  StartExtras();
  return true;
}

void PassScheduler::FinishPending() {
  while (Pending()) {
    if (worker_->WaitFor(on_worker_->id, std::chrono::milliseconds(100))) TakeFinishedPass(false);
  }
}

void PassScheduler::FinishAll() {
  while (on_worker_) {
    if (worker_->WaitFor(on_worker_->id, std::chrono::milliseconds(100))) TakeFinishedPass(false);
  }
}

bool PassScheduler::Pending() const { return on_worker_ && on_worker_->work == Work::Picture; }

void PassScheduler::ForgetErrorLine() {
  carried_.ErrorLineNum = -1;
  if (Pending() && on_worker_->carried) on_worker_->forget_error_line = true;
}

void PassScheduler::StartAfresh() {
  carried_ = script::CarriedState{};
  error_text_.clear();
  ForgetErrorLine();
}

void PassScheduler::ForgetPassOnSurface() {
  if (on_surface_) on_surface_->reusable = false;
}

const script::PassReport* PassScheduler::Shown() const {
  return on_surface_ ? &on_surface_->report : nullptr;
}

const script::TextAlternative* PassScheduler::ShownText() {
  if (!on_surface_) return nullptr;
  if (!text_ || text_of_ != picture_number_) {
    text_ =
        script::DescribeDrawnPass(on_surface_->request, on_surface_->report, on_surface_->lines);
    text_of_ = picture_number_;
  }
  return &*text_;
}

const script::PassRequest* PassScheduler::ShownRequest() const {
  return on_surface_ ? &on_surface_->request : nullptr;
}

void PassScheduler::SetRecordWanted(bool wanted) {
  record_wanted_ = wanted;
  if (wanted) StartExtras();
}

const script::PixelLines* PassScheduler::Record() const {
  return record_ && record_of_ == picture_number_ ? &*record_ : nullptr;
}

void PassScheduler::WantEndAfter(std::int32_t line) {
  end_line_wanted_ = std::max(line, 0);
  if (end_line_wanted_ == 0 || EndAfter(end_line_wanted_)) return;
  // The end state of another line is of no use now.
  if (on_worker_ && on_worker_->work == Work::EndState) AbandonWorker();
  StartExtras();
}

std::optional<script::CarriedState> PassScheduler::EndAfter(std::int32_t line) const {
  if (!on_surface_ || line <= 0) return std::nullopt;
  if (end_after_ && end_after_->of == picture_number_ && end_after_->line == line) {
    return end_after_->end;
  }
  if (EndKnownWithoutPass(line)) return on_surface_->report.end;
  return std::nullopt;
}

bool PassScheduler::EndKnownWithoutPass(std::int32_t line) const {
  const PassOnSurface& pass = *on_surface_;
  // At or after the last line it read, the pass ended where it ended.
  if (line >= LinesToRead(pass.line_count, pass.request.inputs)) return true;
  // A pass that stopped at a line stops there after any later line too.
  return pass.report.outcome != PassOutcome::Completed && line > pass.report.end.ErrorLineNum;
}

void PassScheduler::StartExtras() {
  if (on_worker_ || !on_surface_) return;
  if (record_wanted_ && Record() == nullptr) {
    StartExtra(Work::Record);
  } else if (end_line_wanted_ > 0 && !EndAfter(end_line_wanted_)) {
    StartExtra(Work::EndState);
  }
}

void PassScheduler::StartExtra(Work work) {
  PassJob job;
  job.id = ++last_job_id_;
  job.request = on_surface_->request;
  job.lines = on_surface_->lines;
  Cost cost = kRecording;
  if (work == Work::Record) {
    // The picture is drawn again, the same: only the record is kept.
    job.surface = std::move(spare_surface_);
    job.record = TakeBuffer(spare_record_);
  } else {
    // No state a pass carries depends on a pixel, so an empty surface ends in the same state.
    cost = kStateOnly;
    job.request.inputs.width = 0;
    job.request.inputs.height = 0;
    job.request.inputs.upto = end_line_wanted_;
  }
  const PassOnWorker on_worker{.id = job.id,
                               .work = work,
                               .request = job.request,
                               .carried = on_surface_->carried,
                               .cost = cost,
                               .line = end_line_wanted_,
                               .of = picture_number_};
  if (Expected(cost, on_surface_->line_count, job.request.inputs) <= timing_.inline_limit) {
    TakeExtra(RunPassJob(std::move(job)), on_worker);
    return;
  }
  on_worker_ = on_worker;
  worker_->Start(std::move(job));
}

void PassScheduler::TakeExtra(FinishedPass finished, const PassOnWorker& job) {
  ++extra_passes_run_;
  LearnCost(finished, job.cost);
  if (job.work == Work::Record && finished.surface.Width() > spare_surface_.Width()) {
    spare_surface_ = std::move(finished.surface);
  }
  if (job.of != picture_number_) {
    if (finished.record && !spare_record_) spare_record_ = std::move(finished.record);
    return;
  }
  if (job.work == Work::Record) {
    record_ = std::move(finished.record);
    record_of_ = picture_number_;
  } else {
    end_after_ = EndState{job.line, finished.report.end, picture_number_};
  }
  owner_.shown_changed();
  StartExtras();
}

}  // namespace konturin::app
