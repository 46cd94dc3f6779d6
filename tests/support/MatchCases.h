#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace konturin::testing {

// The cases of tests/script/match_cases.txt (its head says how it is written), the pieces
// already put in their place. Text is UTF-8.
struct MatchMark {
  int x = 0;
  int y = 0;
  std::string mark;  // "missing", "extra" or "other_colour"
};

struct MatchCase {
  std::string name;
  std::vector<std::string> target;
  std::vector<std::string> picture;
  int width = 0;
  int height = 0;
  std::string text;
  std::vector<MatchMark> marks;
};

const std::vector<MatchCase>& MatchCases();

void PrintTo(const MatchCase& c, std::ostream* os);

}  // namespace konturin::testing
