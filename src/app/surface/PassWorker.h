#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "raster/Surface.h"
#include "script/LineStore.h"
#include "script/PixelLines.h"
#include "script/SurfacePass.h"
#include "script/TextAlternative.h"

namespace konturin::app {

// One paint's pass, with everything it needs to run on any thread: a snapshot of the lines and
// a surface of its own to draw into.
struct PassJob {
  std::uint64_t id = 0;
  script::PassRequest request;
  script::LineSnapshot lines;
  raster::Surface surface;
  // Present: the pass also records in it which line wrote each pixel.
  std::optional<script::PixelLines> record;
  // The pass also tells its picture in words.
  bool tell = false;
};

struct FinishedPass {
  std::uint64_t id = 0;
  script::PassRequest request;
  script::PassReport report;
  raster::Surface surface;                      // the picture
  std::optional<script::PixelLines> record;     // the job's, filled in
  std::optional<script::TextAlternative> text;  // when the job asked for it
  script::LineSnapshot snapshot;                // the lines it read
  int lines = 0;
  std::chrono::steady_clock::duration took{};
};

// Runs the job on the calling thread.
FinishedPass RunPassJob(PassJob job, const std::atomic<bool>* abandon = nullptr);

// A thread that runs the newest job it is given. A job given while another runs abandons that
// one: only the newest picture is ever wanted.
class PassWorker {
 public:
  // `finished` is called on the worker's thread after every job that ran to its end.
  explicit PassWorker(std::function<void()> finished);
  ~PassWorker();
  PassWorker(const PassWorker&) = delete;
  PassWorker& operator=(const PassWorker&) = delete;

  void Start(PassJob job);
  // Abandons the job that runs or waits, if any.
  void Abandon();
  // Waits at most `limit` for job `id` to finish; true when it has.
  bool WaitFor(std::uint64_t id, std::chrono::milliseconds limit);
  // The job that finished last, unless it has been taken already.
  std::optional<FinishedPass> TakeFinished();

 private:
  void Run();

  std::function<void()> finished_callback_;
  std::mutex mutex_;
  std::condition_variable wake_;      // a job came, or the end
  std::condition_variable finished_;  // a job finished
  std::optional<PassJob> next_;
  std::optional<FinishedPass> done_;
  bool running_ = false;
  bool quit_ = false;
  std::atomic<bool> abandon_{false};
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace konturin::app
