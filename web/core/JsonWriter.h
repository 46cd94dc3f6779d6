#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace konturin::web {

// Writes JSON as it goes: the commas between members and elements are its business, the
// caller's only to open and close what it opens.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the object member whose value comes next.
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(long long value);
  JsonWriter& Bool(bool value);

  std::string Take() { return std::move(json_); }

 private:
  void BeforeValue();

  std::string json_;
  // For each object or array open: whether a value was written in it yet.
  std::vector<bool> has_value_;
  bool after_key_ = false;
};

}  // namespace konturin::web
