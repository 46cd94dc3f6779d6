#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace konturin::script {

// A number as a script wrote it and the reader accepted it, taken apart so that another value
// can be written the same way: its sign, its base prefix as spelt, its digits' case and any
// zeros that pad it to a width.
struct NumberSpelling {
  char sign = 0;            // '-', '+', or 0 for none
  std::string_view prefix;  // "$", "X", "x", "%", "&", "0x", "0X" or empty (decimal)
  unsigned base = 10;
  int width = 0;  // the digits' count when zeros pad them ("007", "$00FF"); 0 otherwise
  bool lower_case = false;
  // A bit pattern past the signed range ($FFFFFFFF for -1): new values keep to that form.
  bool pattern = false;
};

// `number` is a number the reader accepted, without the blanks or tabs before it.
NumberSpelling SpellingOf(std::string_view number);

// `value` written as `spelling` writes numbers, or in decimal when that form would make the
// token longer than the reader allows; `lead` is what stands before the number in its token
// (tabs and blanks), which counts towards that length. Empty when neither form fits.
std::optional<std::string> SpellLike(const NumberSpelling& spelling, std::int32_t value,
                                     std::string_view lead = {});

}  // namespace konturin::script
