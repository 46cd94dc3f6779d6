#include "script/editor/CompletionRules.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "script/Language.h"
#include "script/UpperCase.h"
#include "script/editor/ColorExpected.h"
#include "script/editor/UnicodeLetters.h"
#include "script/editor/Utf16Positions.h"
#include "script/editor/Utf8.h"
#include "script/editor/WordCase.h"

namespace konturin::script {
namespace {

constexpr int kLettersBeforeOffer = 2;

bool IsWordCharacter(char32_t c) { return c == U'_' || IsLetter(c); }

// Every keyword as the interpreter compares it, with its second word: "ЛИНИЯ К".
std::vector<std::string> KeywordsUpper() {
  std::vector<std::string> words;
  for (const Command& command : Commands()) {
    if (command.handler == nullptr) continue;  // the comment's "//" is no word
    std::string word(command.keyword);
    if (!command.second_word.empty()) (word += ' ') += command.second_word;
    words.push_back(std::move(word));
  }
  // A word before its longer forms: "Линия" first, then "Линия к".
  std::sort(words.begin(), words.end());
  return words;
}

std::vector<std::string> ColorWordsUpper() {
  std::vector<std::string> words;
  for (const ColorWord& color : ColorWords()) words.emplace_back(color.word);
  return words;
}

// The words that begin with what was typed, unless what was typed is already the only one.
std::vector<std::string> Matching(const std::vector<std::string>& words, std::string_view typed) {
  const std::string typed_upper = UTF8UpperCase(typed);
  const LetterCase letter_case = CaseOf(typed);
  std::vector<std::string> matching;
  bool adds_something = false;
  for (const std::string& word : words) {
    if (!std::string_view(word).starts_with(typed_upper)) continue;
    matching.push_back(InCase(word, letter_case));
    if (word != typed_upper) adds_something = true;
  }
  if (!adds_something) matching.clear();
  return matching;
}

// The word characters that end at `cursor` (a byte offset): where they begin, how many there
// are and whether the first two are letters. Word characters are one UTF-16 unit each.
struct TypedWord {
  std::size_t start = 0;
  int characters = 0;
  bool begins_with_two_letters = false;
};

TypedWord WordBefore(std::string_view line, std::size_t cursor) {
  TypedWord word;
  int letters_first = 0;  // how many characters from the word's start on are letters
  for (std::size_t byte = 0; byte < cursor;) {
    const Utf8Character character = CharacterAt(line, byte);
    byte += character.size;
    if (!IsWordCharacter(character.code_point)) {
      word = {byte, 0, false};
      letters_first = 0;
      continue;
    }
    if (letters_first == word.characters && IsLetter(character.code_point)) ++letters_first;
    ++word.characters;
  }
  word.begins_with_two_letters = letters_first >= kLettersBeforeOffer;
  return word;
}

bool OnlyBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

CompletionOffer OfferAt(std::string_view line, int cursor) {
  CompletionOffer offer;
  const std::optional<std::size_t> at = ByteOffsetOf(line, cursor);
  if (!at) return offer;
  if (*at < line.size() && IsWordCharacter(CharacterAt(line, *at).code_point)) return offer;
  const TypedWord word = WordBefore(line, *at);
  if (word.characters < kLettersBeforeOffer || !word.begins_with_two_letters) return offer;

  const std::string_view head = line.substr(0, word.start);
  const std::string_view typed = line.substr(word.start, *at - word.start);
  offer.prefix_start = cursor - word.characters;
  if (OnlyBlanks(head)) {
    static const std::vector<std::string> keywords = KeywordsUpper();
    offer.words = Matching(keywords, typed);
  } else if (ColorExpectedAfter(head)) {
    static const std::vector<std::string> colors = ColorWordsUpper();
    offer.words = Matching(colors, typed);
  }
  return offer;
}

}  // namespace konturin::script
