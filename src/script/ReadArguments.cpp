#include <cstdint>
#include <span>
#include <string_view>

#include "script/Arguments.h"
#include "script/Scaling.h"

namespace konturin::script {

bool ReadArguments(std::string_view Params, std::span<const ArgumentKind> kinds, double scale,
                   CommandArguments& arguments) {
  std::int32_t* number = arguments.numbers;
  for (const ArgumentKind kind : kinds) {
    if (kind == ArgumentKind::Color) {
      if (!CutColor(Params, arguments.color)) return false;
      continue;
    }
    // Scaling cannot fail, so doing it while reading changes nothing a failed command could
    // leave behind.
    if (!CutInt(Params, *number)) return false;
    *number = Scaled(*number, scale);
    ++number;
  }
  return Params.empty();
}

}  // namespace konturin::script
