#pragma once

#include <string>
#include <string_view>

namespace konturin::script {

// Completion spells a word of the language in the case the user began it with: all capitals
// when every letter typed is a capital ("ЛИ" → "ЛИНИЯ К"), capitalised after a first capital
// ("Ли", "ЛиН" → "Линия к"), all small letters otherwise ("ли", "лИ" → "линия к").
enum class LetterCase { Upper, Capitalised, Lower };

// `typed` is UTF-8 and begins with a letter.
LetterCase CaseOf(std::string_view typed);

// `word` is upper case, as the language's tables spell it. Only the alphabets the language's
// words are written in (Latin and Cyrillic) have small letters here: a word of the tables in
// another alphabet would keep its capitals, which the script suite checks never happens.
std::string InCase(std::string_view word, LetterCase letter_case);

}  // namespace konturin::script
