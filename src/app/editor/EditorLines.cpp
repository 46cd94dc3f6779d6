#include "app/editor/EditorLines.h"

#include <QTextBlock>
#include <QTextDocument>

#include "script/editor/Utf8.h"

namespace konturin::app {

void AppendUtf8(QStringView text, std::string& out) {
  script::AppendUtf8(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())), out);
}

EditorLines::EditorLines(QTextDocument* document) : QObject(document), document_(document) {
  connect(document, &QTextDocument::contentsChange, this, &EditorLines::OnContentsChange);
}

int EditorLines::Count() {
  Refresh();
  const int blocks = store_.Count();
  // The empty remainder after a final line break is not a line.
  return blocks > 0 && store_.Line(blocks - 1).empty() ? blocks - 1 : blocks;
}

std::string_view EditorLines::Line(int index) {
  Refresh();
  return store_.Line(index);
}

std::uint64_t EditorLines::Version() {
  Refresh();
  return store_.Version();
}

script::LineSnapshot EditorLines::Snapshot() { return store_.Snapshot(Count()); }

script::LineSnapshot EditorLines::Blocks() {
  Refresh();
  return store_.Snapshot(store_.Count());
}

void EditorLines::Adopt(const std::vector<std::string_view>& lines, qsizetype utf16_size) {
  // Text of n lines, each followed by a break, makes n + 1 blocks, the last one empty; the
  // document counts one character more than the text, its closing paragraph mark.
  if (document_->blockCount() != static_cast<int>(lines.size()) + 1 ||
      document_->characterCount() != utf16_size + 1) {
    return;
  }
  std::vector<std::string_view> blocks;
  blocks.reserve(lines.size() + 1);
  blocks.insert(blocks.end(), lines.begin(), lines.end());
  blocks.emplace_back();
  store_.Assign(blocks);
  stale_ = false;
}

void EditorLines::OnContentsChange(int position, int removed, int added) {
  (void)removed;  // the blocks are counted instead: a count of characters tells no lines
  if (stale_) return;
  const int blocks = document_->blockCount();
  const QTextBlock first = document_->findBlock(position);
  QTextBlock last = document_->findBlock(position + added);
  if (!last.isValid()) last = document_->lastBlock();
  const int first_number = first.blockNumber();
  const int changed = last.blockNumber() - first_number + 1;
  const int gone = changed - (blocks - store_.Count());
  if (!first.isValid() || changed < 1 || gone < 0 || first_number + gone > store_.Count() ||
      changed == blocks) {
    // The whole text replaced (New, Open) is converted when a pass first needs it, if opening
    // has not handed over the file's lines by then.
    stale_ = true;
    return;
  }
  std::vector<std::string> lines(static_cast<std::size_t>(changed));
  QTextBlock block = first;
  for (std::string& line : lines) {
    AppendUtf8(block.text(), line);
    block = block.next();
  }
  // A change of formats alone reports blocks whose text is what it was.
  if (gone == changed) {
    bool same = true;
    for (int i = 0; same && i < changed; ++i) {
      same = store_.Line(first_number + i) == lines[static_cast<std::size_t>(i)];
    }
    if (same) return;
  }
  store_.Replace(first_number, gone, lines);
}

void EditorLines::Refresh() {
  if (!stale_ && store_.Count() == document_->blockCount()) return;
  Rebuild();
}

void EditorLines::Rebuild() {
  ++whole_conversions_;
  std::string text;
  std::vector<std::size_t> ends;
  ends.reserve(static_cast<std::size_t>(document_->blockCount()));
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    AppendUtf8(block.text(), text);
    ends.push_back(text.size());
  }
  std::vector<std::string_view> blocks;
  blocks.reserve(ends.size());
  std::size_t begin = 0;
  for (const std::size_t end : ends) {
    blocks.push_back(std::string_view(text).substr(begin, end - begin));
    begin = end;
  }
  store_.Assign(blocks);
  stale_ = false;
}

}  // namespace konturin::app
