#pragma once

#include <string>
#include <vector>

namespace konturin::bench {

// One line of a workload's block: ours against one peer, a fixed time or a counter.
struct Comparison {
  std::string peer;       // as the table shows it
  std::string benchmark;  // the peer's benchmark; empty for a fixed limit or a counter
  double max_ratio = 0;   // 0: shown, no target
  double limit_seconds = 0;
  std::string counter;   // of our benchmark: compared with max_count instead of a time
  double max_count = 0;  // below 0: the counter is shown, with no target
  std::string unit;      // after a counter's value and its limit
  std::string note;      // after the counter's limit
};

// A block of the table: our benchmark and what it is held against.
struct Workload {
  std::string number;
  std::string title;
  std::string ours;      // our benchmark
  bool picture = false;  // its label says whether the picture is right
  std::vector<Comparison> comparisons;
};

Comparison Peer(std::string peer, std::string benchmark, double max_ratio = 0);
Comparison Limit(std::string peer, double seconds);
Comparison Counter(std::string peer, std::string counter, double max_count, std::string unit = {},
                   std::string note = {});
// A counter of ours shown beside the time, with no target.
Comparison Shown(std::string peer, std::string counter, std::string unit = {});

// The classroom rows (bench/lesson): konturin-render --compare and the overlays' core.
std::vector<Workload> LessonWorkloads();

}  // namespace konturin::bench
