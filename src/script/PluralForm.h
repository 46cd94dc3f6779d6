#pragma once

#include <cstdint>
#include <string_view>

namespace konturin::script {

// The form of a Russian noun that a number before it asks for: PluralForm(n, "строка",
// "строки", "строк") gives "строка" for 1, 21; "строки" for 2, 3, 4, 22; "строк" for 5, 11, 12.
inline std::string_view PluralForm(std::int64_t count, std::string_view one, std::string_view few,
                                   std::string_view many) {
  const std::int64_t last = count % 10;
  const std::int64_t last_two = count % 100;
  if (last == 1 && last_two != 11) return one;
  if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) return few;
  return many;
}

}  // namespace konturin::script
