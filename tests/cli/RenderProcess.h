#pragma once

#include <string>
#include <vector>

namespace konturin::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Faults a run may be started under; zero leaves each as it is.
struct ChildLimits {
  // The address space the program may use, as `prlimit --as`: an allocation past it fails.
  unsigned long long address_space = 0;
  // After this many seconds the program is killed (exit_code -1): a run that would wait for
  // ever fails its test instead of holding it up.
  unsigned deadline_seconds = 0;
};

// Runs the built konturin-render with the arguments, feeding `input` on standard input, in the
// working folder `folder` (empty: the test's own).
ProcessResult RunRender(const std::vector<std::string>& arguments, const std::string& input = {},
                        const std::string& folder = {});
ProcessResult RunRenderLimited(const std::vector<std::string>& arguments, const ChildLimits& limits,
                               const std::string& input = {}, const std::string& folder = {});
// The same with the program at `program`: a copy of konturin-render that a user without rights
// can reach, where the build folder is root's alone.
ProcessResult RunProgramLimited(const std::string& program,
                                const std::vector<std::string>& arguments,
                                const ChildLimits& limits, const std::string& input = {},
                                const std::string& folder = {});

// The same with standard error on a terminal of its own (a pseudo-terminal): `err` is what the
// terminal received. Standard input is empty.
ProcessResult RunRenderOnTerminal(const std::vector<std::string>& arguments,
                                  const std::string& folder = {});

}  // namespace konturin::testing
