#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/LineStore.h"

class QTextDocument;

namespace konturin::app {

// The editor's line list as the drawing pass reads it: the text split at its line breaks, no
// line after a final break, none at all in an empty editor. The UTF-8 form of every line is
// kept, and an edit converts again only the lines it touched, so the pass after a keystroke
// costs what the pass before it did.
class EditorLines final : public QObject {
 public:
  explicit EditorLines(QTextDocument* document);

  int Count();
  std::string_view Line(int index);
  // Names the lines as they are now: equal versions, equal lines.
  std::uint64_t Version();
  // The lines as they are now, for a pass that may run while the editor changes.
  script::LineSnapshot Snapshot();
  // Every block, the empty one after a final break too: joined by line breaks, the editor's
  // text exactly.
  script::LineSnapshot Blocks();

  // Takes `lines` as the UTF-8 form of the text the document holds right now, when the caller
  // has just set that text, `utf16_size` characters, decoded from them without a fault (opening
  // a file): the first pass then needs no conversion. Should the document hold anything else —
  // a character the editor splits lines at or drops — they are ignored and the text converted
  // as usual.
  void Adopt(const std::vector<std::string_view>& lines, qsizetype utf16_size);

  // How often the whole text has been converted: once per replaced text at most, never for an
  // edit within it.
  int WholeConversions() const { return whole_conversions_; }

 private:
  void OnContentsChange(int position, int removed, int added);
  // Converts every block again when the store has lost track of the document.
  void Refresh();
  void Rebuild();

  QTextDocument* document_;
  // One line per block of the document, the empty block after a final break included.
  script::LineStore store_;
  bool stale_ = true;
  int whole_conversions_ = 0;
};

// The core's AppendUtf8 (script/editor/Utf8.h) for a QString's text: an unpaired surrogate
// becomes U+FFFD.
void AppendUtf8(QStringView text, std::string& out);

}  // namespace konturin::app
