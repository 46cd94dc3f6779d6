// A faulty line's hint: the line is read again with the pass's matching and readers, the first
// reader that fails is looked at closer, and the hint table says what it means.
#include "script/FaultHint.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "raster/Color.h"
#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/HintTexts.h"
#include "script/Language.h"
#include "script/LookAlikeLetters.h"
#include "script/NearestWords.h"
#include "script/QuotedText.h"
#include "script/Token.h"
#include "script/UpperCase.h"

namespace konturin::script {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Where the readers stopped: the first reader that failed, or what was left after the last.
struct Stop {
  bool reader_failed = false;
  std::size_t index = 0;  // the argument whose reader failed
  std::string_view token;
  std::string_view rest;       // left over after every reader succeeded
  std::string_view last_good;  // the token of the last argument read
  std::size_t numbers_read = 0;
};

class StopSeen {
 public:
  explicit StopSeen(Stop& stop) : stop_(stop) {}
  void Token(ArgumentKind kind, std::string_view token, bool valid) {
    if (!valid) {
      stop_.reader_failed = true;
      stop_.index = read_;
      stop_.token = token;
      return;
    }
    stop_.last_good = token;
    if (kind == ArgumentKind::Integer) ++stop_.numbers_read;
    ++read_;
  }
  void LeftOver(std::string_view rest) { stop_.rest = rest; }

 private:
  Stop& stop_;
  std::size_t read_ = 0;
};

std::string_view WithoutTrailingSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsInteger(std::string_view token) {
  std::int32_t unused = 0;
  return ReadInt(token, unused);
}

// The words of a token between blanks and tabs, walked once and kept by their first two: a
// token of megabytes may hold millions.
struct TokenWords {
  std::string_view first;
  std::string_view second;
  std::size_t count = 0;
  bool all_integers = true;
};

// Calls `visit(word)` for each word of a token between blanks and tabs, in order, until it
// returns false; false when it did.
template <typename Visit>
bool EachWord(std::string_view token, Visit visit) {
  for (std::size_t at = 0; at < token.size();) {
    if (IsSpace(token[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < token.size() && !IsSpace(token[end])) ++end;
    if (!visit(token.substr(at, end - at))) return false;
    at = end;
  }
  return true;
}

TokenWords WordsOf(std::string_view token) {
  TokenWords words;
  EachWord(token, [&words](std::string_view word) {
    if (words.count == 0) words.first = word;
    if (words.count == 1) words.second = word;
    ++words.count;
    words.all_integers = words.all_integers && IsInteger(word);
    return true;
  });
  return words;
}

// How much of a word the look-alike letters and the near misses need: more than any word of the
// language takes with two edits (ПРЯМОУГОЛЬНИК and two more letters are at most 60 bytes), so a
// longer word is none of them misspelt.
constexpr std::size_t kWordBytesLooked = 64;

bool IsColorWord(std::string_view token) {
  raster::TGraphicsColor unused = 0;
  return ReadColor(token, unused);
}

// The eight colours, each by the first of its words: the list the help shows.
std::string ColorList() {
  std::string list;
  std::vector<raster::TGraphicsColor> named;
  for (const ColorWord& entry : ColorWords()) {
    bool seen = false;
    for (const raster::TGraphicsColor color : named) seen = seen || color == entry.color;
    if (seen) continue;
    named.push_back(entry.color);
    if (!list.empty()) list += ", ";
    list += entry.word;
  }
  return list;
}

// A number's digits, as ReadInt would take them were there no limit on their value or length.
bool IsNumberSpelling(std::string_view token) {
  std::size_t at = token.find_first_not_of(" \t");
  if (at == std::string_view::npos) return false;
  if (token[at] == '-' || token[at] == '+') ++at;
  std::string_view digits = token.substr(at);
  int base = 10;
  if (digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  } else if (!digits.empty() && (digits[0] == '$' || digits[0] == 'X')) {
    digits.remove_prefix(1);
    base = 16;
  } else if (!digits.empty() && digits[0] == '%') {
    digits.remove_prefix(1);
    base = 2;
  } else if (!digits.empty() && digits[0] == '&') {
    digits.remove_prefix(1);
    base = 8;
  }
  if (digits.empty()) return false;
  for (const char c : digits) {
    const int value = IsDigit(c) ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : base);
    if (value >= base) return false;
  }
  return true;
}

// The longest token the integer reader takes.
constexpr std::size_t kLongestNumber = 255;

// "1OO", "5о": a number once each letter О, Latin or Russian, is a zero.
bool HasLetterO(std::string_view token) {
  constexpr std::string_view kRussianO = "О";
  std::string zeros;
  zeros.reserve(token.size());
  for (std::size_t at = 0; at < token.size();) {
    if (token[at] == 'O' || token.substr(at).starts_with(kRussianO)) {
      at += token[at] == 'O' ? 1 : kRussianO.size();
      zeros.push_back('0');
    } else {
      zeros.push_back(token[at++]);
    }
  }
  return zeros != token && IsInteger(zeros);
}

// "1.5": the whole part's end, or npos when the token is no decimal fraction.
std::size_t FractionPoint(std::string_view token) {
  const std::size_t point = token.find('.');
  if (point == std::string_view::npos || point == 0 || point + 1 == token.size()) {
    return std::string_view::npos;
  }
  std::string_view whole = token.substr(0, point);
  if (whole[0] == '-' || whole[0] == '+') whole.remove_prefix(1);
  const std::string_view part = token.substr(point + 1);
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return digits(whole) && digits(part) ? point : std::string_view::npos;
}

// One line, upper-cased as the pass reads it, with what it takes to quote it as written.
class LineHinter {
 public:
  explicit LineHinter(std::string_view line) : line_(line), upper_(line) {}

  std::optional<FaultHint> Hint() {
    const std::string_view Cmd = WithoutLeadingBlanks(upper_.Text());
    if (Cmd.empty()) return std::nullopt;
    const MatchedCommand matched = MatchCommand(Cmd);
    if (matched.command == nullptr) return UnknownCommand(Cmd);
    if (matched.command->handler == nullptr) return std::nullopt;
    command_ = matched.command;
    Params_ = matched.Params;
    command_words_ = Between(Cmd.data(), Params_.data());
    Stop stop;
    StopSeen seen(stop);
    CommandArguments arguments;
    if (ReadArgumentsSeen(Params_, command_->arguments, 1.0, arguments, seen)) return std::nullopt;
    return stop.reader_failed ? FailedArgument(stop) : LeftOver(stop);
  }

 private:
  // ----- Quoting what the learner wrote.

  std::string_view Between(const char* begin, const char* end) const {
    return {begin, static_cast<std::size_t>(end - begin)};
  }
  std::string_view ToEnd(std::string_view piece) const {
    return Between(piece.data(), upper_.Text().data() + upper_.Text().size());
  }
  std::string_view Written(std::string_view piece) const {
    const std::size_t begin = upper_.WrittenBegin(piece);
    return line_.substr(begin, upper_.WrittenEnd(piece) - begin);
  }
  std::string Quoted(std::string_view piece) const {
    return QuoteForDisplay(Written(piece), kHintQuoteCharacters);
  }
  // A comma right after the piece: the readers cut it with the token.
  bool CommaAfter(std::string_view piece) const {
    const char* end = piece.data() + piece.size();
    return end < upper_.Text().data() + upper_.Text().size() && *end == ',';
  }

  FaultHint Hint(HintKind kind, std::initializer_list<std::string_view> values) const {
    return {kind, command_ == nullptr ? std::string_view() : command_->name,
            HintText(kind, values)};
  }

  // ----- A line whose first word is no command.

  FaultHint UnknownCommand(std::string_view Cmd) {
    if (Cmd.front() == '\t') return Hint(HintKind::LeadingTab, {});
    if (Cmd.front() == '/') return Hint(HintKind::BrokenComment, {Quoted(Cmd)});
    std::size_t end = 0;
    while (end < Cmd.size() && !IsSpace(Cmd[end]) && Cmd[end] != ',' && !IsDigit(Cmd[end])) ++end;
    const std::string_view word = Cmd.substr(0, end);
    if (word.empty() || word.front() == '-' || word.front() == '+') {
      return Hint(HintKind::NoCommandWord, {Quoted(Cmd)});
    }
    if (std::optional<FaultHint> hint = Underscore(Cmd)) return *hint;
    if (word.size() > kWordBytesLooked) return Hint(HintKind::UnknownCommand, {Quoted(word)});
    const std::string twins = WithRussianTwins(word);
    if (twins != word) {
      // Matching needs the command's words, no more.
      const std::string relettered = twins + std::string(Cmd.substr(end, kWordBytesLooked));
      const MatchedCommand matched = MatchCommand(relettered);
      if (matched.command != nullptr && matched.command->handler != nullptr) {
        command_ = matched.command;
        return Hint(HintKind::LatinLetters, {Quoted(word), LatinTwinsIn(Written(word))});
      }
    }
    if (const Command* nearest = NearestCommand(twins)) {
      command_ = nearest;
      return Hint(HintKind::MisspeltCommand, {Quoted(word), nearest->name});
    }
    return Hint(HintKind::UnknownCommand, {Quoted(word)});
  }

  // "ЦВЕТ РИСОВАНИЯ": the words of a command with an underscore, blanks between them.
  std::optional<FaultHint> Underscore(std::string_view Cmd) {
    for (const Command& command : Commands()) {
      const std::size_t underscore = command.keyword.find('_');
      if (underscore == std::string_view::npos) continue;
      const std::string_view first = command.keyword.substr(0, underscore);
      const std::string_view second = command.keyword.substr(underscore + 1);
      if (!Cmd.starts_with(first) || Cmd.size() == first.size() || Cmd[first.size()] != ' ') {
        continue;
      }
      const std::string_view after = WithoutLeadingBlanks(Cmd.substr(first.size()));
      if (!after.starts_with(second)) continue;
      command_ = &command;
      return Hint(HintKind::MissingUnderscore,
                  {Quoted(Cmd.substr(0, first.size())), Quoted(after.substr(0, second.size())),
                   command.name});
    }
    return std::nullopt;
  }

  // The one command word within reach of `typed`; the comment and the second word of "Линия к"
  // are not words a learner misspells.
  static const Command* NearestCommand(std::string_view typed) {
    std::vector<std::string_view> words;
    std::vector<const Command*> commands;
    for (const Command& command : Commands()) {
      if (command.handler == nullptr || !command.second_word.empty()) continue;
      words.push_back(command.keyword);
      commands.push_back(&command);
    }
    const std::vector<std::size_t> nearest = NearestWords(typed, words);
    return nearest.size() == 1 ? commands[nearest.front()] : nullptr;
  }

  // ----- A command whose argument reader failed.

  std::size_t IntegerCount() const {
    std::size_t count = 0;
    for (const ArgumentKind kind : command_->arguments) count += kind == ArgumentKind::Integer;
    return count;
  }
  bool TakesColor() const { return IntegerCount() < command_->arguments.size(); }
  std::string_view Needs() const { return CommandNeeds(command_->name); }

  FaultHint FailedArgument(const Stop& stop) {
    const ArgumentKind kind = command_->arguments[stop.index];
    if (WithoutTrailingSpace(stop.token).empty()) return EmptyArgument(stop, kind);
    if (std::optional<FaultHint> hint = Spacing(stop, kind)) return *hint;
    return kind == ArgumentKind::Integer ? NotInteger(stop) : NotColor(stop);
  }

  FaultHint EmptyArgument(const Stop& stop, ArgumentKind kind) {
    if (!CommaAfter(stop.token)) {
      return kind == ArgumentKind::Color
                 ? Hint(HintKind::MissingColor, {Needs()})
                 : Hint(HintKind::TooFewNumbers, {Needs(), NumbersFound(stop.numbers_read)});
    }
    // Without this comma, would the line draw?
    std::string without(upper_.Text());
    without.erase(
        static_cast<std::size_t>(stop.token.data() + stop.token.size() - upper_.Text().data()), 1);
    CommandArguments unused;
    const MatchedCommand again = MatchCommand(WithoutLeadingBlanks(without));
    if (again.command == command_ &&
        ReadArguments(again.Params, command_->arguments, 1.0, unused)) {
      const std::string_view before = stop.index == 0 ? command_words_ : stop.last_good;
      return Hint(HintKind::ExtraComma, {Quoted(WithoutTrailingSpace(before))});
    }
    return Hint(HintKind::EmptyArgument,
                {PlaceWord(stop.index), ArgumentMeaning(command_->name, stop.index),
                 kind == ArgumentKind::Color ? "цвет" : "число"});
  }

  // A good value with blanks after it, or followed by more than it should be.
  std::optional<FaultHint> Spacing(const Stop& stop, ArgumentKind kind) {
    const auto good = [kind](std::string_view text) {
      return kind == ArgumentKind::Integer ? IsInteger(text) : IsColorWord(text);
    };
    if (kind == ArgumentKind::Color && stop.token.front() == '\t') {
      const std::string_view color =
          WithoutTrailingSpace(stop.token.substr(stop.token.find_first_not_of(" \t")));
      if (IsColorWord(color)) return Hint(HintKind::TabBeforeColor, {Quoted(color)});
    }
    const std::string_view trimmed = WithoutTrailingSpace(stop.token);
    if (trimmed.size() != stop.token.size() && good(trimmed)) {
      return Hint(CommaAfter(stop.token) ? HintKind::SpaceBeforeComma : HintKind::TrailingBlanks,
                  {Quoted(trimmed)});
    }
    const TokenWords words = WordsOf(stop.token);
    if (words.count < 2 || !good(words.first)) return std::nullopt;
    const std::string_view after = WithoutTrailingSpace(ToEnd(words.second));
    if (after.starts_with("//")) return Hint(HintKind::CommentAfterCommand, {Quoted(after)});
    if (WordsFit(stop.token, stop.index)) {
      return Hint(HintKind::MissingComma, {Quoted(words.first), Quoted(words.second)});
    }
    if (kind == ArgumentKind::Integer && words.all_integers) return SeveralNumbers(stop, words);
    if (stop.index + 1 == command_->arguments.size()) {
      return Hint(HintKind::ExtraText, {Quoted(words.first), Quoted(after)});
    }
    return std::nullopt;
  }

  // Whether the words of a token, one after another, are the arguments from `index` on: "10
  // ЧЕРНЫЙ" for the last two of "Закрасить", which only commas would make them.
  bool WordsFit(std::string_view token, std::size_t index) const {
    const std::span<const ArgumentKind> kinds = command_->arguments;
    return EachWord(token, [&](std::string_view word) {
      if (index >= kinds.size()) return false;
      const bool fits = kinds[index] == ArgumentKind::Integer ? IsInteger(word) : IsColorWord(word);
      ++index;
      return fits;
    });
  }

  // "100 100": numbers without their comma, or more numbers than the command takes.
  FaultHint SeveralNumbers(const Stop& stop, const TokenWords& words) {
    const std::size_t written = stop.numbers_read + words.count;
    if (written <= IntegerCount()) {
      return Hint(HintKind::MissingComma, {Quoted(words.first), Quoted(words.second)});
    }
    std::string_view rest = ToEnd(stop.token).substr(stop.token.size());
    if (CommaAfter(stop.token)) rest.remove_prefix(1);
    return Hint(HintKind::TooManyNumbers, {Needs(), CountWord(written + NumbersIn(rest))});
  }

  // How many numbers `rest` holds, cut as the readers cut; 0 unless every token is one.
  static std::size_t NumbersIn(std::string_view rest) {
    std::size_t count = 0;
    while (!WithoutLeadingBlanks(rest).empty()) {
      if (!IsInteger(WithoutTrailingSpace(CutToken(rest)))) return 0;
      ++count;
    }
    return count;
  }

  FaultHint NotInteger(const Stop& stop) {
    const std::string_view token = stop.token;
    if (std::optional<FaultHint> hint = LatinSecondWord(stop)) return *hint;
    if (stop.index == 0 && token.starts_with('('))
      return Hint(HintKind::Brackets, {command_->name});
    if (stop.index == 0 && token.data() == Params_.data()) {
      if (std::optional<FaultHint> hint = AfterCommandWord(token)) return *hint;
    }
    if (IsColorWord(token) && TakesColor()) {
      return Hint(HintKind::TooFewNumbers, {Needs(), NumbersFound(stop.numbers_read)});
    }
    // The letter О for a zero shortens a number; one longer than the reader takes stays too long.
    if (token.size() <= 2 * kLongestNumber && HasLetterO(token)) {
      return Hint(HintKind::LettersInNumber, {Quoted(token)});
    }
    const std::string_view trimmed = WithoutLeadingBlanks(token);
    const std::size_t point =
        trimmed.size() <= kLongestNumber ? FractionPoint(trimmed) : std::string_view::npos;
    if (point != std::string_view::npos) {
      return Hint(HintKind::FractionNumber, {Quoted(trimmed), Quoted(trimmed.substr(0, point))});
    }
    if (std::optional<FaultHint> hint = Separator(stop, trimmed)) return *hint;
    if (IsNumberSpelling(token)) {
      return Hint(
          token.size() > kLongestNumber ? HintKind::NumberTooLong : HintKind::NumberOutOfRange,
          {Quoted(trimmed)});
    }
    return Hint(HintKind::NotANumber,
                {PlaceWord(stop.index), ArgumentMeaning(command_->name, stop.index),
                 Quoted(WithoutTrailingSpace(token))});
  }

  // "100; 100", "100.100.50": a number, then another mark where its comma belongs; "50;" at the
  // end is only a mark too many.
  std::optional<FaultHint> Separator(const Stop& stop, std::string_view trimmed) {
    std::size_t end = trimmed.starts_with('-') || trimmed.starts_with('+') ? 1 : 0;
    while (end < trimmed.size() && IsDigit(trimmed[end])) ++end;
    if (end == trimmed.size() || !IsInteger(trimmed.substr(0, end))) return std::nullopt;
    const char mark = trimmed[end];
    if (mark != ';' && mark != ':' && mark != '.') return std::nullopt;
    const std::string_view after = WithoutTrailingSpace(trimmed.substr(end + 1));
    if (after.empty() && stop.index + 1 == command_->arguments.size() && !CommaAfter(stop.token)) {
      return Hint(HintKind::ExtraText,
                  {Quoted(trimmed.substr(0, end)), Quoted(trimmed.substr(end))});
    }
    return Hint(HintKind::WrongSeparator, {Quoted(trimmed.substr(end, 1))});
  }

  // Right after the command word, with no blank: "Эллипсы 1, 2, 3, 4".
  std::optional<FaultHint> AfterCommandWord(std::string_view token) {
    std::size_t end = 0;
    while (end < token.size() && !IsSpace(token[end]) && token[end] != ',' &&
           !IsDigit(token[end])) {
      ++end;
    }
    const std::string_view letters = token.substr(0, end);
    if (letters.empty() || letters == "X" || letters.front() == '-' || letters.front() == '+' ||
        letters.front() == '$' || letters.front() == '%' || letters.front() == '&') {
      return std::nullopt;
    }
    return Hint(HintKind::GluedLetters, {command_->name, Quoted(letters)});
  }

  // "Линия K 5, 5" with a Latin K: read as the four-number line, which fails on the K.
  std::optional<FaultHint> LatinSecondWord(const Stop& stop) {
    if (stop.index != 0 || command_->keyword != "ЛИНИЯ" || !command_->second_word.empty()) {
      return std::nullopt;
    }
    const std::string_view token = stop.token;
    if (!token.starts_with('K') || (token.size() > 1 && !IsSpace(token[1]) && !IsDigit(token[1]))) {
      return std::nullopt;
    }
    const std::string_view words = Between(command_words_.data(), token.data() + 1);
    for (const Command& command : Commands()) {
      if (command.keyword == command_->keyword && !command.second_word.empty()) command_ = &command;
    }
    return Hint(HintKind::LatinLetters, {Quoted(words), LatinTwinsIn(Written(token.substr(0, 1)))});
  }

  FaultHint NotColor(const Stop& stop) {
    const std::string_view token = stop.token;
    const TokenWords parts = WordsOf(token);
    if (stop.index == 0 && token.data() == Params_.data() && parts.count == 2 &&
        IsColorWord(parts.second)) {
      return Hint(HintKind::GluedLetters, {command_->name, Quoted(parts.first)});
    }
    if (token.size() > kWordBytesLooked) {
      return Hint(HintKind::UnknownColor, {Quoted(WithoutTrailingSpace(token)), ColorList()});
    }
    const std::string twins = WithRussianTwins(token);
    if (twins != token && IsColorWord(twins)) {
      return Hint(HintKind::LatinLetters, {Quoted(token), LatinTwinsIn(Written(token))});
    }
    std::vector<std::string_view> words;
    for (const ColorWord& entry : ColorWords()) words.push_back(entry.word);
    const std::vector<std::size_t> nearest = NearestWords(twins, words);
    bool one_colour = !nearest.empty();
    for (const std::size_t i : nearest) {
      one_colour = one_colour && ColorWords()[i].color == ColorWords()[nearest[0]].color;
    }
    if (one_colour) {
      return Hint(HintKind::MisspeltColor, {Quoted(token), ColorWords()[nearest[0]].word});
    }
    return Hint(HintKind::UnknownColor, {Quoted(WithoutTrailingSpace(token)), ColorList()});
  }

  // ----- Every reader succeeded, and something is left.

  FaultHint LeftOver(const Stop& stop) {
    std::string_view last = stop.last_good;
    if (CommaAfter(last)) last = {last.data(), last.size() + 1};
    if (last.empty()) last = command_words_;
    const std::string_view rest = WithoutTrailingSpace(WithoutLeadingBlanks(stop.rest));
    if (rest.empty()) return Hint(HintKind::TrailingBlanks, {Quoted(last)});
    if (rest.starts_with("//")) return Hint(HintKind::CommentAfterCommand, {Quoted(rest)});
    if (rest.find_first_not_of(", ") == std::string_view::npos) {
      return Hint(HintKind::ExtraComma, {Quoted(last)});
    }
    const std::size_t more = NumbersIn(stop.rest);
    if (more > 0 && command_->arguments.back() == ArgumentKind::Integer) {
      return Hint(HintKind::TooManyNumbers, {Needs(), CountWord(stop.numbers_read + more)});
    }
    return Hint(HintKind::ExtraText, {Quoted(WithoutTrailingSpace(stop.last_good)), Quoted(rest)});
  }

  std::string_view line_;
  UpperCasedLine upper_;
  const Command* command_ = nullptr;
  std::string_view Params_;
  std::string_view command_words_;  // the command's words as the line has them, "ЛИНИЯ К"
};

}  // namespace

std::optional<FaultHint> HintForLine(std::string_view line) { return LineHinter(line).Hint(); }

}  // namespace konturin::script
