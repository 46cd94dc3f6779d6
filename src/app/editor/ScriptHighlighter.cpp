#include "app/editor/ScriptHighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QList>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "app/editor/LineColouring.h"

namespace konturin::app {
namespace {

// Which text, and which colours, a block's formats were made for. A block's revision changes
// with every edit of its text but one: when a line break is removed, the block that takes in
// its neighbour's text keeps its revision. Its length changes then, unless the text it took in
// was empty and nothing changed at all.
class ColouredMark final : public QTextBlockUserData {
 public:
  ColouredMark(int revision, int length, int generation)
      : revision_(revision), length_(length), generation_(generation) {}

  bool Fits(const QTextBlock& block, int generation) const {
    return revision_ == block.revision() && length_ == block.length() && generation_ == generation;
  }

 private:
  int revision_;
  int length_;
  int generation_;
};

using FormatRanges = QList<QTextLayout::FormatRange>;

void AddRange(FormatRanges& ranges, int start, int end, const QTextCharFormat& format) {
  if (end > start) ranges.push_back({start, end - start, format});
}

QTextCharFormat Underlined(QTextCharFormat format, const QColor& colour) {
  format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  format.setUnderlineColor(colour);
  return format;
}

// Ranges that never overlap, so that what a line shows does not depend on how a layout merges
// formats: each span in its colour, and from the underline's start on, everything underlined.
FormatRanges RangesOf(const LineColouring& colouring, int line_length,
                      const ScriptColours& colours) {
  const int underline = colouring.underline_start == LineColouring::kNoUnderline
                            ? line_length
                            : colouring.underline_start;
  FormatRanges ranges;
  int covered = underline;  // where the underlined part reaches so far
  for (const ColouredSpan& span : colouring.spans) {
    QTextCharFormat format;
    format.setForeground(colours.Of(span.kind));
    const int end = span.start + span.length;
    AddRange(ranges, span.start, std::min(end, underline), format);
    if (end <= underline) continue;
    const int underlined_start = std::max(span.start, underline);
    AddRange(ranges, covered, underlined_start, Underlined({}, colours.fault));
    AddRange(ranges, underlined_start, end, Underlined(format, colours.fault));
    covered = end;
  }
  AddRange(ranges, covered, line_length, Underlined({}, colours.fault));
  return ranges;
}

}  // namespace

ScriptHighlighter::ScriptHighlighter(QPlainTextEdit* editor)
    : QObject(editor), editor_(editor), viewport_(editor->viewport()) {
  ChooseColours();
  editor->installEventFilter(this);
  viewport_->installEventFilter(this);
}

bool ScriptHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Paint) {
    ColourVisibleBlocks();
  } else if (watched == editor_ && event->type() == QEvent::PaletteChange) {
    ChooseColours();
    editor_->viewport()->update();
  }
  return false;
}

void ScriptHighlighter::ChooseColours() {
  colours_ = ScriptColoursFor(editor_->palette());
  ++generation_;
}

// The editor's first visible line is the one under its top-left corner; from it on, lines are
// coloured until their heights fill the viewport, and one more, as the first line may stand a
// margin below the top.
void ScriptHighlighter::ColourVisibleBlocks() {
  const QAbstractTextDocumentLayout* layout = editor_->document()->documentLayout();
  const qreal height = editor_->viewport()->height();
  qreal filled = 0;
  QTextBlock block = editor_->cursorForPosition(QPoint(0, 0)).block();
  for (; block.isValid() && filled <= height; block = block.next()) {
    if (!block.isVisible()) continue;
    ColourBlock(block);
    // Measured after colouring: new formats drop the block's lines, and this lays them out
    // once, for the paint that follows too.
    filled += layout->blockBoundingRect(block).height();
  }
  if (block.isValid()) ColourBlock(block);
}

void ScriptHighlighter::ColourBlock(QTextBlock& block) {
  const auto* mark = dynamic_cast<const ColouredMark*>(block.userData());
  if (mark != nullptr && mark->Fits(block, generation_)) return;
  const QString text = block.text();
  block.layout()->setFormats(RangesOf(ColourLine(text), static_cast<int>(text.size()), colours_));
  // New formats leave the document a pending change of this block, which the next edit's
  // report of what it changed would take in: colouring the first lines, then typing at the
  // end, would report the whole text as changed. Settled here, the report stays the edit's.
  editor_->document()->markContentsDirty(block.position(), block.length());
  block.setUserData(new ColouredMark(block.revision(), block.length(), generation_));
}

}  // namespace konturin::app
