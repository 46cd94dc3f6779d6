/*
 * Cuts one argument per call off a view without copying: "  10 ,20" yields "10 " and leaves "20".
 */
#include "script/Token.h"

#include <string_view>

namespace konturin::script {

std::string_view CutToken(std::string_view& Params) {
  Params = WithoutLeadingBlanks(Params);
  const std::size_t comma = Params.find(',');
  if (comma == std::string_view::npos) {
    const std::string_view token = Params;
    // Leaves an empty view at the text's end, keeping its place.
    Params.remove_prefix(Params.size());
    return token;
  }
  const std::string_view token = Params.substr(0, comma);
  Params.remove_prefix(comma + 1);
  return token;
}

}  // namespace konturin::script
