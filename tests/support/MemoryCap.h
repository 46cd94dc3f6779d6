#pragma once

#include <cstddef>
#include <functional>

#include "support/Unprivileged.h"

namespace konturin::testing {

// Whether a cap on the address space makes allocations fail here. Not under AddressSanitizer,
// which reserves terabytes of address space for its shadow before main and cannot start
// under any cap that would matter: a test that needs the cap skips itself there.
bool MemoryCapsWork();

// Runs `step` in a forked child whose address space may grow by `headroom` bytes past what it
// already holds, as `prlimit --as` caps a program: an allocation beyond that fails with
// std::bad_alloc. The child ends with _exit; the result says how the step ended (True, False,
// or Crashed when it died of a signal).
ChildResult RunWithMemoryHeadroom(std::size_t headroom, const std::function<bool()>& step);

}  // namespace konturin::testing
