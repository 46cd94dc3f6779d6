/*
 * Converts the editor's UTF-16 line to UTF-8, has the core pick the words that fit at the cursor
 * and hands them back as Qt strings.
 */
#include "app/editor/CompletionWords.h"

#include <QString>
#include <string>

#include "app/editor/EditorLines.h"
#include "script/editor/CompletionRules.h"

namespace konturin::app {

CompletionOffer OfferAt(QStringView line, int cursor) {
  std::string utf8;
  AppendUtf8(line, utf8);
  const script::CompletionOffer offer = script::OfferAt(utf8, cursor);
  CompletionOffer result{.prefix_start = offer.prefix_start, .words = {}};
  for (const std::string& word : offer.words) result.words.push_back(QString::fromStdString(word));
  return result;
}

}  // namespace konturin::app
