#pragma once

#include <QStringList>
#include <QStringView>

namespace konturin::app {

// What the editor offers to complete at a place in a line: keywords when the letters before
// the cursor are all the line holds but blanks, colour words when they begin an argument the
// command reads as a colour. The words come from the interpreter's tables, and whether a colour
// is expected from its scanner, so an accepted word is one the interpreter reads there.
struct CompletionOffer {
  int prefix_start = 0;  // the letters from here up to the cursor are what a word replaces
  // Nothing to offer when empty. Spelt in the case the user began with: all capitals after two
  // capitals ("ЛИ" → "ЛИНИЯ К"), capitalised after a capital ("Ли" → "Линия к"), all small
  // letters otherwise ("ли" → "линия к").
  QStringList words;
};

// Two letters at least must stand before the cursor, and no letter right after it.
CompletionOffer OfferAt(QStringView line, int cursor);

}  // namespace konturin::app
