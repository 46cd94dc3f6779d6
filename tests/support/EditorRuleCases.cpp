#include "support/EditorRuleCases.h"

#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <variant>

#include "script/editor/Utf8.h"

namespace konturin::testing {
namespace {

using Field = std::variant<std::u16string, int>;

// Reads the JSON arrays the table is made of: strings and whole numbers, nothing else.
class CaseReader {
 public:
  explicit CaseReader(std::string_view text) : text_(text) {}

  std::vector<Field> Array() {
    std::vector<Field> fields;
    Expect('[');
    while (Peek() != ']') {
      if (!fields.empty()) Expect(',');
      fields.push_back(Peek() == '"' ? Field(String()) : Field(Number()));
    }
    Expect(']');
    if (Peek() != '\0') Fail("something after the array");
    return fields;
  }

 private:
  char Peek() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected ") + c);
    ++at_;
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + " at " + std::to_string(at_) + " in " + std::string(text_));
  }

  int Number() {
    std::size_t end = at_;
    if (end < text_.size() && text_[end] == '-') ++end;
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
    if (end == at_) Fail("expected a string or a number");
    const int value = std::stoi(std::string(text_.substr(at_, end - at_)));
    at_ = end;
    return value;
  }

  std::u16string String() {
    Expect('"');
    std::string utf8;  // the literal's characters, escapes aside
    std::u16string text;
    const auto flush = [&] {
      for (std::size_t byte = 0; byte < utf8.size();) {
        const script::Utf8Character c = script::CharacterAt(utf8, byte);
        byte += c.size;
        if (c.code_point > 0xFFFF) {
          text += static_cast<char16_t>(0xD800 + ((c.code_point - 0x10000) >> 10));
          text += static_cast<char16_t>(0xDC00 + ((c.code_point - 0x10000) & 0x3FF));
        } else {
          text += static_cast<char16_t>(c.code_point);
        }
      }
      utf8.clear();
    };
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] != '\\') {
        utf8 += text_[at_++];
        continue;
      }
      flush();
      text += Escaped();
    }
    flush();
    Expect('"');
    return text;
  }

  char16_t Escaped() {
    ++at_;  // the backslash
    if (at_ >= text_.size()) Fail("an escape at the end");
    const char c = text_[at_++];
    switch (c) {
      case 't':
        return u'\t';
      case 'n':
        return u'\n';
      case '"':
      case '\\':
      case '/':
        return static_cast<char16_t>(c);
      case 'u':
        break;
      default:
        Fail(std::string("an unknown escape \\") + c);
    }
    if (at_ + 4 > text_.size()) Fail("a short \\u escape");
    const auto unit =
        static_cast<char16_t>(std::stoi(std::string(text_.substr(at_, 4)), nullptr, 16));
    at_ += 4;
    return unit;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::vector<std::vector<Field>> ReadTable() {
  std::ifstream file(KONTURIN_EDITOR_RULE_CASES);
  if (!file) throw std::runtime_error("cannot read " KONTURIN_EDITOR_RULE_CASES);
  std::vector<std::vector<Field>> rows;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    rows.push_back(CaseReader(line).Array());
  }
  return rows;
}

std::string Utf8Of(const Field& field) { return Utf8(std::get<std::u16string>(field)); }

struct Table {
  std::vector<ColourCase> colours;
  std::vector<OfferCase> offers;
};

const Table& TheTable() {
  static const Table table = [] {
    Table read;
    for (const std::vector<Field>& row : ReadTable()) {
      const std::string kind = Utf8Of(row.at(0));
      const std::u16string& line = std::get<std::u16string>(row.at(1));
      if (kind == "colour") {
        read.colours.push_back({line, Utf8Of(row.at(2))});
      } else if (kind == "offer") {
        read.offers.push_back({line, static_cast<int>(line.size()), Utf8Of(row.at(2)), {}});
      } else if (kind == "offer at") {
        std::optional<int> start;
        if (row.size() > 4) start = std::get<int>(row[4]);
        read.offers.push_back({line, std::get<int>(row.at(2)), Utf8Of(row.at(3)), start});
      } else {
        throw std::runtime_error("a case of no known kind: " + kind);
      }
    }
    return read;
  }();
  return table;
}

}  // namespace

const std::vector<ColourCase>& ColourCases() { return TheTable().colours; }
const std::vector<OfferCase>& OfferCases() { return TheTable().offers; }

char KindLetter(script::PieceKind kind) {
  switch (kind) {
    case script::PieceKind::Keyword:
      return 'K';
    case script::PieceKind::ColorWord:
      return 'C';
    case script::PieceKind::Number:
      return 'N';
    case script::PieceKind::Comma:
      return ',';
    case script::PieceKind::Comment:
      break;
  }
  return '/';
}

std::string Utf8(std::u16string_view text) {
  std::string utf8;
  script::AppendUtf8(text, utf8);
  return utf8;
}

std::string DescribeColouring(std::u16string_view line, const script::LineColouring& colouring) {
  std::string text;
  const auto add = [&text, line](char letter, std::size_t start, std::size_t length) {
    if (!text.empty()) text += ' ';
    (text += letter) += "«" + Utf8(line.substr(start, length)) + "»";
  };
  for (const script::ColouredSpan& span : colouring.spans) {
    add(KindLetter(span.kind), static_cast<std::size_t>(span.start),
        static_cast<std::size_t>(span.length));
  }
  if (colouring.underline_start != script::LineColouring::kNoUnderline) {
    add('~', static_cast<std::size_t>(colouring.underline_start), std::u16string_view::npos);
  }
  return text;
}

void PrintTo(const ColourCase& c, std::ostream* os) { *os << '"' << Utf8(c.line) << '"'; }

void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << '"' << Utf8(c.line) << "\" at " << c.cursor;
}

}  // namespace konturin::testing
