#pragma once

#include <map>
#include <string>

namespace konturin::bench {

// What one benchmark reported, medians over its repetitions.
struct Result {
  double seconds = 0;  // CPU time of one iteration
  std::string label;
  std::map<std::string, double> counters;
};

// By benchmark name, e.g. "lines/Konturin".
using Results = std::map<std::string, Result>;

}  // namespace konturin::bench
