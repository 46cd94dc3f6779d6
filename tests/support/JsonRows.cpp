/*
 * Reads table files in which each row is a JSON array on a line of its own. ReadJsonRows splits
 * the file and gives every row a fresh RowReader, a recursive parser that moves one position, at_,
 * through the line. Value looks at the next character and picks Array, String or Number, and Array
 * comes back to Value for its elements. Input that breaks a rule checked here goes to Fail, which
 * throws with the position and the row's text.
 */
#include "support/JsonRows.h"

#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "script/editor/Utf8.h"

namespace konturin::testing {
namespace {

// Reads the JSON a row is made of: arrays of strings, whole numbers and arrays, nothing else.
class RowReader {
 public:
  explicit RowReader(std::string_view text) : text_(text) {}

  std::vector<JsonValue> Row() {
    std::vector<JsonValue> row = Array();
    if (Peek() != '\0') Fail("something after the array");
    return row;
  }

 private:
  std::vector<JsonValue> Array() {
    std::vector<JsonValue> values;
    Expect('[');
    // At the end of the text Peek gives '\0', not ']', so an unclosed array fails in Expect or
    // Value and cannot loop forever. In "[1,]" the comma is taken, then Number finds no digit and
    // fails.
    while (Peek() != ']') {
      if (!values.empty()) Expect(',');
      values.push_back(Value());
    }
    Expect(']');
    return values;
  }

  JsonValue Value() {
    switch (Peek()) {
      case '[':
        return {Array()};
      case '"':
        return {String()};
      default:
        return {Number()};
    }
  }

  // Moves at_ past spaces, and past nothing else: a tab between values is an error.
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

  // Relies on the Peek in Value having skipped the spaces. "1.5" yields 1 and leaves ".5", which
  // the enclosing array then rejects. std::stoi throws for a value outside int.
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
    // Plain bytes are gathered and converted together, because one character may span several.
    // Escapes bypass this and add their unit directly, so half a surrogate pair written as an
    // escape survives.
    const auto flush = [&] {
      for (std::size_t byte = 0; byte < utf8.size();) {
        const script::Utf8Character c = script::CharacterAt(utf8, byte);
        byte += c.size;
        if (c.code_point > 0xFFFF) {
          // Splits a code point into a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
          // bits give 0x3D and so D83D, its lower ten give 0x200 and so DE00.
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
    // Bytes after the last escape are still waiting here.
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
    // Checked first because substr would quietly return fewer than four digits.
    if (at_ + 4 > text_.size()) Fail("a short \\u escape");
    const auto unit =
        static_cast<char16_t>(std::stoi(std::string(text_.substr(at_, 4)), nullptr, 16));
    at_ += 4;
    return unit;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::vector<JsonValue>> ReadJsonRows(const char* path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(std::string("cannot read ") + path);
  std::vector<std::vector<JsonValue>> rows;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    rows.push_back(RowReader(line).Row());
  }
  return rows;
}

}  // namespace konturin::testing
