#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace konturin::script {

// How far a word may be from the one meant for a hint to name it: two letters typed wrong,
// left out, added or swapped with their neighbour.
inline constexpr std::size_t kMaxEdits = 2;

// The indices of the `words` nearest to `typed` (UTF-8, compared by characters), when they lie
// within kMaxEdits of it: none when every word is further, and never a word equal to `typed`,
// which a learner has already typed.
std::vector<std::size_t> NearestWords(std::string_view typed,
                                      std::span<const std::string_view> words);

}  // namespace konturin::script
