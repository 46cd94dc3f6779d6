#pragma once

#include <cstddef>
#include <functional>

#include "cli/CompareRow.h"
#include "cli/CompareScript.h"

namespace konturin::cli {

// Compares every script of the job on `threads` threads (0: one per core it may use). On the
// calling thread, `row` receives each row in the scripts' order as soon as it and every row
// before it are done, so the order never depends on the threads; `progress` then receives how
// many scripts are done of how many.
void CompareAll(const CompareJob& job, int threads,
                const std::function<void(const CompareRow&)>& row,
                const std::function<void(std::size_t done, std::size_t total)>& progress);

}  // namespace konturin::cli
