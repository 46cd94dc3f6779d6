#pragma once

#include <cstdint>

namespace konturin::bench {

// The number of times operator new (any form) has run in this program. The benchmark binary
// replaces the global operator new with a counting one, so a difference of two readings is the
// number of allocations in between.
std::int64_t AllocationCount();

}  // namespace konturin::bench
