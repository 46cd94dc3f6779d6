#pragma once

#include <QRect>
#include <QWidget>
#include <vector>

namespace konturin::app {

class ScriptEditor;

// A block of the editor as the viewport shows it.
struct VisibleBlock {
  int index = 0;  // 0-based block number
  int top = 0;    // in viewport (and gutter) coordinates
  int height = 0;
};

// The blocks the viewport shows, and how many blocks the walk that found them looked at.
struct VisibleBlocks {
  std::vector<VisibleBlock> shown;
  int visited = 0;
};

// One number as the gutter drew it.
struct GutterLabel {
  int number = 0;  // 1-based, as the error box counts lines
  QRect rect;      // where the text went, in gutter coordinates
  bool fault = false;
};

// The strip left of the editor's text that numbers the lines beside it. It takes its font from
// the editor and its colours from its palette, and paints only what the viewport shows.
class LineNumberGutter final : public QWidget {
  Q_OBJECT

 public:
  explicit LineNumberGutter(ScriptEditor* editor);

  // The width for a document of `block_count` blocks in the editor's current font: at least two
  // digits, so the text does not move when a short script reaches its tenth line.
  int WidthFor(int block_count) const;

  // What the last paint drew and how many of the document's blocks it looked at, for tests.
  const std::vector<GutterLabel>& LastLabels() const { return last_labels_; }
  int LastBlocksVisited() const { return last_blocks_visited_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ScriptEditor* editor_;
  std::vector<GutterLabel> last_labels_;
  int last_blocks_visited_ = 0;
};

}  // namespace konturin::app
