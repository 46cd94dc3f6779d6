#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace konturin::script {

// What went wrong in a faulty line, as its hint tells it. One row of the hint table each
// (script/HintTexts.cpp).
enum class HintKind {
  UnknownCommand,       // a word that is no command, and none near it
  NoCommandWord,        // the line begins with a number or a sign, not with a word
  MisspeltCommand,      // one command word within two edits of the word typed
  MissingUnderscore,    // "Цвет рисования": a blank where the underscore belongs
  LatinLetters,         // Latin letters that look Russian, in a command or a colour word
  LeadingTab,           // a tab before the command
  BrokenComment,        // "/" alone, or "/ /"
  GluedLetters,         // "Эллипсы 1, 2, 3, 4": letters straight after the command word
  TooFewNumbers,        // the command's numbers run out early
  MissingColor,         // the numbers are there, the colour is not
  TooManyNumbers,       // more numbers than the command takes
  MissingComma,         // two numbers with only blanks between them
  ExtraComma,           // a comma too many: without it the line draws
  EmptyArgument,        // nothing between two commas, and a value is missing there
  SpaceBeforeComma,     // "10 , 20"
  TabBeforeColor,       // a tab, which only a number may follow, before a colour word
  TrailingBlanks,       // blanks at the end of the line
  NotANumber,           // a word where a number belongs
  LettersInNumber,      // "1OO": the letter О for the digit 0
  FractionNumber,       // "1.5"
  NumberOutOfRange,     // more than the 32 bits of a number hold
  NumberTooLong,        // more than 255 characters
  UnknownColor,         // no colour word, and none near it
  MisspeltColor,        // one colour within two edits of the word typed
  Brackets,             // "Окружность (100, 100, 50)"
  WrongSeparator,       // "100; 100" or "100.100.50": another mark where a comma belongs
  ExtraText,            // text after the last argument
  CommentAfterCommand,  // "//" after a command on its line; stays the last (kLastHintKind)
};
inline constexpr HintKind kLastHintKind = HintKind::CommentAfterCommand;

// The kind as tables and tests name it: "too_few_numbers".
std::string_view HintKindName(HintKind kind);

// The hint of the kind, its values put in for {1}, {2}, … in the order given.
std::string HintText(HintKind kind, std::initializer_list<std::string_view> values);

// The kind told as one of many faults, for a summary that counts them: "не хватает чисел в
// команде Окружность". `command` is the command's name; empty when the line names none.
std::string HintSummary(HintKind kind, std::string_view command);

// One line of a summary of many scripts' faults: "3 работы: не хватает чисел в команде
// Окружность".
std::string FaultCountLine(std::size_t scripts, std::string_view summary);

// What a command takes, as a sentence begins: "Окружности нужны три числа: X, Y и радиус R".
// Empty for a name no command has.
std::string_view CommandNeeds(std::string_view command);

// The meaning of a command's argument `index` (from 0): "радиус R", "цвет границы".
std::string_view ArgumentMeaning(std::string_view command, std::size_t index);

// "первом", "втором", …: where an argument stands, as "на … месте" says it.
std::string_view PlaceWord(std::size_t index);

// A count as "а здесь их …" says it: "два", "пять", "12".
std::string CountWord(std::size_t count);

// "а здесь нет ни одного числа", "а здесь только одно число", …: what a command short of
// numbers got.
std::string NumbersFound(std::size_t count);

// How many characters of the learner's own text a hint quotes, so that a hint stays short
// for a line of megabytes.
inline constexpr std::size_t kHintQuoteCharacters = 30;

}  // namespace konturin::script
