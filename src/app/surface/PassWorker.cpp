/*
 * Runs passes one at a time on a single thread, handing each result back through one slot. Start
 * puts a job in next_, Run takes it, draws it with mutex_ released, then stores the result in
 * done_ and calls the callback, after which the owner collects it with TakeFinished. Everything
 * shared is guarded by mutex_, except that a running pass reads the atomic abandon_ without it.
 */
#include "app/surface/PassWorker.h"

namespace konturin::app {

FinishedPass RunPassJob(PassJob job, const std::atomic<bool>* abandon) {
  const auto start = std::chrono::steady_clock::now();
  FinishedPass finished;
  if (job.tell) finished.text.emplace();
  finished.report = script::RunSurfacePass(job.request, job.lines, job.surface, abandon,
                                           job.record ? &*job.record : nullptr,
                                           finished.text ? &*finished.text : nullptr);
  finished.took = std::chrono::steady_clock::now() - start;
  finished.id = job.id;
  finished.request = job.request;
  finished.surface = std::move(job.surface);
  finished.record = std::move(job.record);
  finished.lines = job.lines.Count();
  finished.snapshot = std::move(job.lines);
  return finished;
}

PassWorker::PassWorker(std::function<void()> finished)
    : finished_callback_(std::move(finished)), thread_([this] { Run(); }) {}

PassWorker::~PassWorker() {
  {
    // Run checks quit_ before it clears abandon_, so the request to stop cannot be lost, and join
    // waits only until the running pass notices it.
    std::lock_guard lock(mutex_);
    quit_ = true;
    abandon_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void PassWorker::Start(PassJob job) {
  {
    std::lock_guard lock(mutex_);
    // A job still waiting here is replaced and never runs.
    next_ = std::move(job);
    if (running_) abandon_ = true;
  }
  wake_.notify_all();
}

void PassWorker::Abandon() {
  std::lock_guard lock(mutex_);
  next_.reset();
  if (running_) abandon_ = true;
}

bool PassWorker::WaitFor(std::uint64_t id, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The id matters because done_ may still hold an earlier job's result. A result already taken no
  // longer counts, so the wait then lasts the whole limit.
  return finished_.wait_for(lock, limit, [&] { return done_ && done_->id == id; });
}

std::optional<FinishedPass> PassWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  std::optional<FinishedPass> taken = std::move(done_);
  // A moved-from optional still holds a value, so without the reset the same job would seem
  // finished again.
  done_.reset();
  return taken;
}

void PassWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || next_.has_value(); });
    if (quit_) return;
    PassJob job = std::move(*next_);
    next_.reset();
    running_ = true;
    abandon_ = false;
    lock.unlock();
    FinishedPass finished = RunPassJob(std::move(job), &abandon_);
    lock.lock();
    running_ = false;
    if (finished.report.outcome == script::PassOutcome::Abandoned) continue;
    done_ = std::move(finished);
    finished_.notify_all();
    // The callback runs unlocked, so it may call Start or TakeFinished without deadlocking on
    // mutex_.
    lock.unlock();
    if (finished_callback_) finished_callback_();
    lock.lock();
  }
}

}  // namespace konturin::app
