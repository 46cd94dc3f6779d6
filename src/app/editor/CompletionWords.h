#pragma once

#include <QStringList>
#include <QStringView>

namespace konturin::app {

// The completion rules of the core (script/editor/CompletionRules.h) for a line as the editor
// holds it.
struct CompletionOffer {
  int prefix_start = 0;  // the letters from here up to the cursor are what a word replaces
  QStringList words;     // nothing to offer when empty
};

CompletionOffer OfferAt(QStringView line, int cursor);

}  // namespace konturin::app
