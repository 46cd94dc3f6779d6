/*
 * Loads the fault hint cases once into a static vector and checks the text of a hint against one
 * of them. The third field of a row is a list of facts, sorted on reading into texts the hint must
 * hold and texts it must not.
 */
#include "support/FaultHintCases.h"

#include <variant>

#include "support/EditorRuleCases.h"
#include "support/JsonRows.h"

namespace konturin::testing {

const std::vector<FaultHintCase>& FaultHintCases() {
  static const std::vector<FaultHintCase> cases = [] {
    std::vector<FaultHintCase> read;
    for (const std::vector<JsonValue>& row : ReadJsonRows(KONTURIN_FAULT_HINT_CASES)) {
      FaultHintCase c;
      c.line = Utf8(std::get<std::u16string>(row.at(0).value));
      c.kind = Utf8(std::get<std::u16string>(row.at(1).value));
      for (const JsonValue& fact : std::get<std::vector<JsonValue>>(row.at(2).value)) {
        const std::string text = Utf8(std::get<std::u16string>(fact.value));
        // The mark itself is dropped: "!red" puts "red" into lacks, while "red" goes into
        // contains.
        if (text.starts_with('!')) {
          c.lacks.push_back(text.substr(1));
        } else {
          c.contains.push_back(text);
        }
      }
      read.push_back(std::move(c));
    }
    return read;
  }();
  return cases;
}

// The search is for plain substrings and minds case. It goes on after a miss, so one failed check
// reports every fact that does not fit.
std::string MissedFacts(const FaultHintCase& c, const std::string& hint) {
  std::string missed;
  for (const std::string& fact : c.contains) {
    if (hint.find(fact) == std::string::npos) missed += "lacks «" + fact + "»; ";
  }
  for (const std::string& fact : c.lacks) {
    if (hint.find(fact) != std::string::npos) missed += "holds «" + fact + "»; ";
  }
  return missed;
}

void PrintTo(const FaultHintCase& c, std::ostream* os) { *os << c.line; }

}  // namespace konturin::testing
