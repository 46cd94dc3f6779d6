#pragma once

#include <string>
#include <vector>

namespace konturin::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the built konturin-render with the arguments, feeding `input` on standard input, in the
// working folder `folder` (empty: the test's own).
ProcessResult RunRender(const std::vector<std::string>& arguments, const std::string& input = {},
                        const std::string& folder = {});

// The same with standard error on a terminal of its own (a pseudo-terminal): `err` is what the
// terminal received. Standard input is empty.
ProcessResult RunRenderOnTerminal(const std::vector<std::string>& arguments,
                                  const std::string& folder = {});

}  // namespace konturin::testing
