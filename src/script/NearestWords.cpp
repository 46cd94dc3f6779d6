/*
 * Picks the words that take the fewest edits to reach from a typed one. Both sides are decoded to
 * code points first, so that a two-byte Russian letter counts as one character. A single walk over
 * the words keeps the smallest distance so far and the indices that share it.
 */
#include "script/NearestWords.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "script/editor/Utf8.h"

namespace konturin::script {
namespace {

// A word far longer than any word of the language needs no measuring: it is no near miss.
constexpr std::size_t kLongestMeasured = 40;

// Decoding stops one character past the limit, at 41, which is enough for the caller to see that
// the typed word is too long.
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t byte = 0; byte < utf8.size() && out.size() <= kLongestMeasured;) {
    const Utf8Character character = CharacterAt(utf8, byte);
    out.push_back(character.code_point);
    byte += character.size;
  }
  return out;
}

std::size_t Difference(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// Edits between the two, a swap of two neighbours counting as one.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // "ab" against "ba" costs 1 here instead of the 2 that two replacements would.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::vector<std::size_t> NearestWords(std::string_view typed,
                                      std::span<const std::string_view> words) {
  const std::u32string typed_points = CodePoints(typed);
  std::vector<std::size_t> nearest;
  if (typed_points.size() > kLongestMeasured) return nearest;
  std::size_t best = kMaxEdits + 1;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::u32string word = CodePoints(words[i]);
    // One edit changes the length by at most one, so a larger gap rules the word out before the
    // table is built.
    if (Difference(word.size(), typed_points.size()) > kMaxEdits) continue;
    const std::size_t distance = EditDistance(typed_points, word);
    if (distance == 0 || distance > best) continue;
    // A closer word discards those kept so far and an equally close one joins them: distances 2,
    // 1, 1 leave the last two indices.
    if (distance < best) nearest.clear();
    best = distance;
    nearest.push_back(i);
  }
  return nearest;
}

}  // namespace konturin::script
