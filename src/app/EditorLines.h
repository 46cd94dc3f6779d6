#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "script/LineSource.h"

class QTextDocument;

namespace konturin::app {

// The editor's line list as the drawing pass reads it: the text split at its line breaks, no
// line after a final break, none at all in an empty editor. Every paint runs a pass, so the
// UTF-8 form of the text is kept between passes and rebuilt only after the text has changed.
class EditorLines final : public QObject, public script::LineSource {
 public:
  explicit EditorLines(QTextDocument* document);

  int Count() override;
  std::string_view Line(int index) override;

  // Takes `lines` as the UTF-8 form of the text the document holds right now, when the caller
  // has just set that text, `utf16_size` characters, decoded from them without a fault (opening
  // a file): the first pass then needs no conversion. Should the document hold anything else —
  // a character the editor splits lines at or drops — they are ignored and the text converted
  // as usual.
  void Adopt(const std::vector<std::string_view>& lines, qsizetype utf16_size);

 private:
  void Rebuild();

  QTextDocument* document_;
  bool stale_ = true;
  std::string text_;               // every line's bytes, one after another
  std::vector<std::size_t> ends_;  // where each line ends in text_
};

// Appends the UTF-8 form of UTF-16 text; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(QStringView text, std::string& out);

}  // namespace konturin::app
