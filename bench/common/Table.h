#pragma once

#include <string>

#include "common/Results.h"

namespace konturin::bench {

// The Markdown table of every workload that ran: our time, each peer's time, the ratio, the
// target and whether it was met. Peers that were not built show as "not run".
std::string Table(const Results& results);

}  // namespace konturin::bench
