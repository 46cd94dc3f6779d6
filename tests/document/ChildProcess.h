#pragma once

#include <functional>

namespace konturin::testing {

// Outcomes of a step run in a child process.
enum class ChildResult { True, False, CouldNotDropPrivileges, Crashed };

// Runs `step` in a forked child, so that limits and identities set there leave the test
// program alone. The child ends with _exit and never returns into the test framework.
ChildResult RunInChild(const std::function<bool()>& step);

// The same, without root's rights: as root file permissions are ignored, so a root test program
// drops to the user nobody (uid and gid 65534) in the child; any other user stays itself.
ChildResult RunUnprivileged(const std::function<bool()>& step);

}  // namespace konturin::testing
