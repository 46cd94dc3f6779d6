/*
 * Builds JSON by appending to one string and places the commas itself. has_value_ is a stack with
 * a flag for each open object or array, saying whether the next entry needs a comma, and
 * after_key_ holds the comma back between a key and its value. Calls must nest: each End closes
 * the latest Begin, and a value in an object follows its Key.
 */
#include "JsonWriter.h"

#include <cstdio>

namespace konturin::web {

void JsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!has_value_.empty()) {
    if (has_value_.back()) json_ += ',';
    has_value_.back() = true;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  json_ += '{';
  has_value_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  json_ += '}';
  has_value_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  json_ += '[';
  has_value_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  json_ += ']';
  has_value_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  json_ += ':';
  // Set after String has run, which would otherwise take the flag for the key itself and leave the
  // value with a comma.
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  json_ += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json_ += '\\';
      json_ += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      json_ += escaped;
    } else {
      json_ += c;
    }
  }
  json_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Number(long long value) {
  BeforeValue();
  json_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  json_ += value ? "true" : "false";
  return *this;
}

}  // namespace konturin::web
