#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "common/Results.h"

namespace konturin::bench {

// Prints the usual console lines and keeps, for each benchmark, the median of its repetitions
// (or its single run when there is only one).
class TableReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  const Results& Medians() const { return medians_; }

 private:
  void Keep(const Run& run);

  Results medians_;
  std::map<std::string, bool> have_median_;
};

}  // namespace konturin::bench
