#pragma once

#include <functional>
#include <iosfwd>

namespace konturin::testing {

// How a step run in a child process ended.
enum class ChildResult { True, False, CouldNotDropPrivileges, Crashed };

// Runs `step` in a forked child without root's rights, where file permissions hold: a test
// program running as root drops to the user nobody (uid and gid 65534) there; any other user
// stays itself. The child ends with _exit, never returning into the test framework, so what it
// changes in memory stays in the child. A gtest check that fails in the child prints its
// message there; a step that makes such checks returns !::testing::Test::HasFailure().
ChildResult RunUnprivileged(const std::function<bool()>& step);

// Names the result in a failed check.
std::ostream& operator<<(std::ostream& out, ChildResult result);

}  // namespace konturin::testing
