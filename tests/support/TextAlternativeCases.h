#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "script/SurfacePass.h"

namespace konturin::testing {

// The cases of tests/script/text_alternative_cases.txt (its head says how it is written): a
// pass and the sentences its picture is told by. Text is UTF-8, as the core reads and tells it.
struct TextAlternativeCase {
  std::string name;
  int zoom = 1;
  script::CarriedState start;
  std::vector<std::string> script;
  std::vector<std::optional<std::string>> says;  // nullopt: a sentence the table leaves out
};

const std::vector<TextAlternativeCase>& TextAlternativeCases();

void PrintTo(const TextAlternativeCase& c, std::ostream* os);

}  // namespace konturin::testing
