#pragma once

#include "cli/RenderOptions.h"

namespace konturin::cli {

// konturin-render --compare: loads the target, compares every script with it and prints their
// rows. Returns the exit status: kDrawn when every script matched exactly, kFaultyLine when any
// did not (or was faulty, unreadable, or its difference picture could not be written),
// kFailure when the target or the difference folder cannot be used.
int RunCompare(const RenderOptions& drawing, const CompareOptions& compare);

}  // namespace konturin::cli
