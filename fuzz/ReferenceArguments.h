#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace konturin::fuzz {

// A second, deliberately plain reading of the argument rules, to hold the real readers against.
// It walks indices where the readers use searches, and it checks every digit before it adds any
// up in wide arithmetic, where the readers stop at the first overflow.

struct ReferenceCut {
  std::string_view token;
  std::string_view rest;
};

ReferenceCut ReferenceCutToken(std::string_view params);
std::optional<std::int32_t> ReferenceInteger(std::string_view token);
std::optional<std::uint32_t> ReferenceColor(std::string_view token);

}  // namespace konturin::fuzz
