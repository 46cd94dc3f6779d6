#include "app/editor/CompletionWords.h"

#include <QString>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/editor/EditorLines.h"
#include "script/Arguments.h"
#include "script/Dispatch.h"
#include "script/Language.h"
#include "script/LineScan.h"
#include "script/Token.h"
#include "script/UpperCase.h"

namespace konturin::app {
namespace {

constexpr int kLettersBeforeOffer = 2;

bool IsWordCharacter(QChar c) { return c.isLetter() || c == u'_'; }

std::string Utf8(QStringView text) {
  std::string utf8;
  AppendUtf8(text, utf8);
  return utf8;
}

bool OnlyBlanks(QStringView text) {
  for (const QChar c : text) {
    if (c != u' ') return false;
  }
  return true;
}

// Every keyword as the interpreter compares it, with its second word: "ЛИНИЯ К".
std::vector<std::string> KeywordsUpper() {
  std::vector<std::string> words;
  for (const script::Command& command : script::Commands()) {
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
  for (const script::ColorWord& color : script::ColorWords()) words.emplace_back(color.word);
  return words;
}

// Whether the next thing the interpreter would read after `head` is a colour: everything in
// `head` reads without a fault, it ends with the keyword or a comma (blanks may follow), and
// the argument that comes next is a colour in the command's row.
bool ColorExpectedAfter(QStringView head) {
  const std::string line = Utf8(head);
  const script::LineScan scan = script::ScanLine(line);
  if (scan.fault != line.size() || scan.pieces.empty()) return false;
  const script::PieceKind last = scan.pieces.back().kind;
  if (last != script::PieceKind::Keyword && last != script::PieceKind::Comma) return false;

  const std::string upper = script::UTF8UpperCase(line);
  const script::Command* command =
      script::MatchCommand(script::WithoutLeadingBlanks(upper)).command;
  if (command == nullptr) return false;
  std::size_t argument = 0;
  for (const script::Piece& piece : scan.pieces) {
    if (piece.kind == script::PieceKind::Comma) ++argument;
  }
  return argument < command->arguments.size() &&
         command->arguments[argument] == script::ArgumentKind::Color;
}

enum class LetterCase { Upper, Capitalised, Lower };

LetterCase CaseOf(QStringView prefix) {
  bool all_upper = true;
  for (const QChar c : prefix) {
    if (c.isLetter() && !c.isUpper()) all_upper = false;
  }
  if (all_upper) return LetterCase::Upper;
  return prefix.front().isUpper() ? LetterCase::Capitalised : LetterCase::Lower;
}

QString InCase(std::string_view upper, LetterCase letter_case) {
  QString word = QString::fromUtf8(upper.data(), static_cast<qsizetype>(upper.size()));
  if (letter_case == LetterCase::Upper) return word;
  word = word.toLower();
  if (letter_case == LetterCase::Capitalised) word[0] = word[0].toUpper();
  return word;
}

// The words that begin with what was typed, unless what was typed is already the only one.
QStringList Matching(const std::vector<std::string>& words, QStringView prefix) {
  const std::string typed = script::UTF8UpperCase(Utf8(prefix));
  const LetterCase letter_case = CaseOf(prefix);
  QStringList matching;
  bool adds_something = false;
  for (const std::string& word : words) {
    if (!std::string_view(word).starts_with(typed)) continue;
    matching.push_back(InCase(word, letter_case));
    if (word != typed) adds_something = true;
  }
  if (!adds_something) matching.clear();
  return matching;
}

}  // namespace

CompletionOffer OfferAt(QStringView line, int cursor) {
  CompletionOffer offer;
  if (cursor < 0 || cursor > line.size()) return offer;
  if (cursor < line.size() && IsWordCharacter(line[cursor])) return offer;
  int start = cursor;
  while (start > 0 && IsWordCharacter(line[start - 1])) --start;
  const QStringView prefix = line.sliced(start, cursor - start);
  if (prefix.size() < kLettersBeforeOffer || !prefix[0].isLetter() || !prefix[1].isLetter()) {
    return offer;
  }

  const QStringView head = line.first(start);
  offer.prefix_start = start;
  if (OnlyBlanks(head)) {
    static const std::vector<std::string> keywords = KeywordsUpper();
    offer.words = Matching(keywords, prefix);
  } else if (ColorExpectedAfter(head)) {
    static const std::vector<std::string> colors = ColorWordsUpper();
    offer.words = Matching(colors, prefix);
  }
  return offer;
}

}  // namespace konturin::app
