#include "cli/CompareRun.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace konturin::cli {
namespace {

// The cores this process may run on, as nproc counts them: a machine's share given to a
// container or by taskset, rather than every core the machine has.
int UsableCores() {
#if defined(__linux__)
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int ThreadsFor(int asked, std::size_t scripts) {
  const int threads = asked > 0 ? asked : UsableCores();
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads), scripts));
}

// The rows as the threads finish them, in any order, until the caller takes them in order.
class Finished {
 public:
  explicit Finished(std::size_t total) : rows_(total) {}

  void Put(std::size_t index, CompareRow row) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      rows_[index] = std::move(row);
      ++done_;
    }
    changed_.notify_one();
  }

  // Waits until more rows are done than `seen`; then moves the next rows in order into `ready`.
  std::size_t TakeInOrder(std::size_t seen, std::vector<CompareRow>& ready) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return done_ > seen; });
    while (next_ < rows_.size() && rows_[next_].has_value()) {
      ready.push_back(std::move(*rows_[next_]));
      rows_[next_].reset();
      ++next_;
    }
    return done_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::optional<CompareRow>> rows_;
  std::size_t done_ = 0;
  std::size_t next_ = 0;
};

}  // namespace

void CompareAll(const CompareJob& job, int threads,
                const std::function<void(const CompareRow&)>& row,
                const std::function<void(std::size_t done, std::size_t total)>& progress) {
  const std::size_t total = job.scripts.size();
  Finished finished(total);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    CompareScratch scratch;
    for (std::size_t index = next++; index < total; index = next++) {
      finished.Put(index, CompareScript(job, index, scratch));
    }
  };
  std::vector<std::jthread> workers;
  for (int i = 0; i < ThreadsFor(threads, total); ++i) workers.emplace_back(work);
  std::vector<CompareRow> ready;
  for (std::size_t done = 0, shown = 0; shown < total;) {
    done = finished.TakeInOrder(done, ready);
    for (const CompareRow& each : ready) row(each);
    shown += ready.size();
    ready.clear();
    progress(done, total);
  }
}

}  // namespace konturin::cli
