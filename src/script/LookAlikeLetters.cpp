/*
 * Looks up Latin capitals that resemble Russian ones in a single table, which serves both
 * replacing them in upper-cased text and listing them.
 */
#include "script/LookAlikeLetters.h"

#include <string>
#include <string_view>

namespace konturin::script {
namespace {

// Latin capital, Russian capital.
struct Twin {
  char latin;
  std::string_view russian;
};

constexpr Twin kTwins[] = {
    {'A', "А"}, {'B', "В"}, {'C', "С"}, {'E', "Е"}, {'H', "Н"}, {'K', "К"},
    {'M', "М"}, {'O', "О"}, {'P', "Р"}, {'T', "Т"}, {'X', "Х"},
};

const Twin* TwinOf(char c) {
  for (const Twin& twin : kTwins) {
    if (twin.latin == c) return &twin;
  }
  return nullptr;
}

}  // namespace

std::string WithRussianTwins(std::string_view upper) {
  std::string out;
  out.reserve(upper.size());
  // Single bytes suffice in UTF-8: the bytes of a multi-byte character all lie above the ASCII
  // range, so none can equal a Latin capital.
  for (const char c : upper) {
    const Twin* twin = TwinOf(c);
    if (twin == nullptr) {
      out += c;
    } else {
      out += twin->russian;
    }
  }
  return out;
}

std::string LatinTwinsIn(std::string_view written) {
  std::string letters;
  for (const char c : written) {
    const char capital = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // Repeats are judged by the letter as typed, not by its capital: "oOo" gives "o, O".
    if (TwinOf(capital) != nullptr && letters.find(c) == std::string::npos) letters += c;
  }
  std::string listed;
  for (const char c : letters) {
    if (!listed.empty()) listed += ", ";
    listed += c;
  }
  return listed;
}

}  // namespace konturin::script
