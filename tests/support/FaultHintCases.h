#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace konturin::testing {

// The cases of tests/script/fault_hint_cases.txt, the table every front end's tests hold the
// faulty lines' hints against (its head says how it is written). UTF-8 throughout.
struct FaultHintCase {
  std::string line;
  std::string kind;  // "none" for a line without a hint
  std::vector<std::string> contains;
  std::vector<std::string> lacks;
};

const std::vector<FaultHintCase>& FaultHintCases();

// What is wrong with `hint` against the case's facts; empty when it holds them all.
std::string MissedFacts(const FaultHintCase& c, const std::string& hint);

void PrintTo(const FaultHintCase& c, std::ostream* os);

}  // namespace konturin::testing
