/*
 * Passes each batch of runs on to the console, then folds it into one result per benchmark name. A
 * failed run is dropped before its name gets an entry.
 */
#include "common/TableReporter.h"

namespace konturin::bench {

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
  benchmark::ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) Keep(run);
}

void TableReporter::Keep(const Run& run) {
  if (run.error_occurred) return;
  const std::string name = run.run_name.function_name;
  Result& result = medians_[name];
  if (!run.report_label.empty()) result.label = run.report_label;
  const bool is_median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
  // A plain repetition counts only until the median arrives; afterwards it can no longer overwrite
  // it.
  const bool is_single = run.run_type == Run::RT_Iteration && !have_median_[name];
  if (!is_median && !is_single) return;
  if (is_median) have_median_[name] = true;
  // A latency is the time that passes; elsewhere the process's time, which a busy machine
  // disturbs less.
  const bool real_time = run.run_name.time_type.find("real_time") != std::string::npos;
  // Dividing by the unit's multiplier gives seconds: 2.5 ms / 1000 = 0.0025.
  result.seconds = (real_time ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                   benchmark::GetTimeUnitMultiplier(run.time_unit);
  for (const auto& [counter, value] : run.counters) result.counters[counter] = value.value;
}

}  // namespace konturin::bench
