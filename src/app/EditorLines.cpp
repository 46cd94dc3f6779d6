/*
 * Caches a QTextDocument's text as one UTF-8 buffer plus the end offset of each line. A change to
 * the document just marks the cache stale, and the next Count or Line call rebuilds it from the
 * blocks. Adopt fills it from lines already in UTF-8 and belongs after the document is loaded,
 * since a later change signal discards its work. Views from Line point into the buffer and must
 * not be kept across a rebuild or another Adopt.
 */
#include "app/EditorLines.h"

#include <QTextBlock>
#include <QTextDocument>

namespace konturin::app {
namespace {

void AppendCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

void AppendUtf8(QStringView text, std::string& out) {
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < size &&
        QChar::isLowSurrogate(text[i + 1].unicode())) {
      AppendCodePoint(QChar::surrogateToUcs4(unit, text[i + 1].unicode()), out);
      ++i;
    } else if (QChar::isSurrogate(unit)) {
      // An unpaired surrogate has no UTF-8 form, so the replacement character stands in for it.
      AppendCodePoint(0xFFFD, out);
    } else {
      AppendCodePoint(unit, out);
    }
  }
}

// The document is also the QObject parent and deletes this object with itself.
EditorLines::EditorLines(QTextDocument* document) : QObject(document), document_(document) {
  connect(document, &QTextDocument::contentsChanged, this, [this] { stale_ = true; });
}

int EditorLines::Count() {
  if (stale_) Rebuild();
  return static_cast<int>(ends_.size());
}

std::string_view EditorLines::Line(int index) {
  if (stale_) Rebuild();
  const auto i = static_cast<std::size_t>(index);
  const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(begin, ends_[i] - begin);
}

// Compares counts, not contents, and leaves the cache as it was on a mismatch. Lines "ab" and "c"
// with their breaks make 5 UTF-16 units, so 3 blocks and 6 characters are expected.
void EditorLines::Adopt(const std::vector<std::string_view>& lines, qsizetype utf16_size) {
  // Text of n lines, each followed by a break, makes n + 1 blocks, the last one empty; the
  // document counts one character more than the text, its closing paragraph mark.
  if (document_->blockCount() != static_cast<int>(lines.size()) + 1 ||
      document_->characterCount() != utf16_size + 1) {
    return;
  }
  std::size_t size = 0;
  for (const std::string_view line : lines) size += line.size();
  text_.clear();
  text_.reserve(size);
  ends_.clear();
  ends_.reserve(lines.size());
  for (const std::string_view line : lines) {
    text_.append(line);
    ends_.push_back(text_.size());
  }
  stale_ = false;
}

void EditorLines::Rebuild() {
  text_.clear();
  ends_.clear();
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    const bool last = !block.next().isValid();
    // The empty remainder after a final line break is not a line.
    if (last && block.length() <= 1) break;
    AppendUtf8(block.text(), text_);
    ends_.push_back(text_.size());
  }
  stale_ = false;
}

}  // namespace konturin::app
