/*
 * Paints line numbers beside the editor's text and works out how wide their strip must be. A paint
 * asks the editor which blocks are in view, draws a right-aligned label for each and keeps the
 * labels until the next paint. Measuring and drawing both take their font from NumberFont, so the
 * width follows the digits as drawn.
 */
#include "app/editor/LineNumberGutter.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "app/editor/ScriptEditor.h"
#include "script/editor/LineNumbers.h"

namespace konturin::app {
namespace {

constexpr int kLeftPadding = 4;
constexpr int kRightPadding = 6;
constexpr int kMinimumDigits = 2;

struct GutterColors {
  QColor background;
  QColor number;
  QColor fault;
};

// Blends channel by channel; the added 0.5 rounds to nearest. Black text on white with a share of
// 0.65 gives 255 * 0.35 + 0.5 = 89.75, cut to 89.
QColor Mix(const QColor& a, const QColor& b, double share_of_a) {
  const auto channel = [share_of_a](int x, int y) {
    return static_cast<int>(x * share_of_a + y * (1.0 - share_of_a) + 0.5);
  };
  return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

// Numbers a step quieter than the text; the faulty line's a red that stands out on a light
// and on a dark background alike.
GutterColors ColorsOf(const QPalette& palette) {
  const QColor background = palette.color(QPalette::Window);
  const QColor text = palette.color(QPalette::WindowText);
  const bool dark = background.lightness() < 128;
  return {background, Mix(text, background, 0.65),
          dark ? QColor(255, 105, 105) : QColor(204, 0, 0)};
}

QFont NumberFont(const QFont& editor_font, bool fault) {
  QFont font = editor_font;
  font.setBold(fault);
  return font;
}

}  // namespace

LineNumberGutter::LineNumberGutter(ScriptEditor* editor) : QWidget(editor), editor_(editor) {
  setObjectName(QStringLiteral("LineNumberGutter"));
}

int LineNumberGutter::WidthFor(int block_count) const {
  // Bold digits are the widest the gutter draws.
  const QFontMetrics metrics(NumberFont(editor_->font(), true));
  int digit_width = 0;
  for (char digit = '0'; digit <= '9'; ++digit) {
    digit_width = std::max(digit_width, metrics.horizontalAdvance(QLatin1Char(digit)));
  }
  // With digits 8 pixels wide, 7 blocks still get two digits, 4 + 16 + 6 = 26 pixels, and 100
  // blocks get 4 + 24 + 6 = 34.
  const int digits = std::max(kMinimumDigits, konturin::script::DecimalDigits(block_count));
  return kLeftPadding + digits * digit_width + kRightPadding;
}

void LineNumberGutter::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const GutterColors colors = ColorsOf(palette());
  painter.fillRect(event->rect(), colors.background);

  const VisibleBlocks blocks = editor_->BlocksInView();
  last_blocks_visited_ = blocks.visited;
  last_labels_.clear();
  const int line_height = QFontMetrics(editor_->font()).height();
  for (const VisibleBlock& block : blocks.shown) {
    // Block indices and FaultLine() count from 0, the drawn number from 1. The rectangle is one
    // text line high whatever the block's height, so a taller block has its number at its top.
    const GutterLabel label{block.index + 1,
                            QRect(0, block.top, width() - kRightPadding, line_height),
                            block.index == editor_->FaultLine()};
    painter.setFont(NumberFont(editor_->font(), label.fault));
    painter.setPen(label.fault ? colors.fault : colors.number);
    painter.drawText(label.rect, Qt::AlignRight | Qt::AlignTop, QString::number(label.number));
    last_labels_.push_back(label);
  }
}

}  // namespace konturin::app
