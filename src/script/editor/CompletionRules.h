#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace konturin::script {

// What an editor offers to complete at a place in a line: keywords when the letters before the
// cursor are all the line holds but blanks, colour words when they begin an argument the command
// reads as a colour. The words come from the interpreter's tables, and whether a colour is
// expected from its scanner, so an accepted word is one the interpreter reads there.
struct CompletionOffer {
  // UTF-16 position: the letters from here up to the cursor are what a word replaces.
  int prefix_start = 0;
  // UTF-8; nothing to offer when empty. Spelt in the case the user began with (WordCase.h).
  std::vector<std::string> words;
};

// `line` is UTF-8, `cursor` a UTF-16 position in it, as the editors count. Two letters at least
// must stand before the cursor, and no letter right after it.
CompletionOffer OfferAt(std::string_view line, int cursor);

}  // namespace konturin::script
