/*
 * Lays a document out on the printer's pages: the name and picture at the top of page one,
 * numbered script lines below them and on the pages after. PlacePicture and PrintDocument measure
 * with the same Area and title font, so the picture's place and the start of the script agree.
 * Page count and each page's first line are computed, so a page range can start anywhere without
 * laying out the pages before it.
 */
#include "app/window/PrintedDocument.h"
#include "script/editor/LineNumbers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace konturin::app {
namespace {

// A line of a megabyte would take the page's layout seconds: the page shows only its start.
constexpr qsizetype kLongestPrintedLine = 1000;

QFont TitleFont() {
  QFont font;
  font.setPointSize(14);
  font.setBold(true);
  return font;
}

QFont ScriptFont() {
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(9);
  return font;
}

// The printable area in the printer's pixels, from its own corner.
QRect Area(QPrinter& printer) {
  return QRect(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
}

int TitleHeight(QPrinter& printer) {
  const QFontMetrics metrics(TitleFont(), &printer);
  // Half a line of the title stays blank between the name and the picture.
  return metrics.height() * 3 / 2;
}

}  // namespace

PictureOnPage PlacePicture(QPrinter& printer, QSize picture) {
  const QRect area = Area(printer);
  const int top = TitleHeight(printer);
  // An empty picture would divide by zero below; its empty rectangle lets the script start just
  // under the title.
  if (picture.isEmpty()) return {QRect(0, top, 0, 0), 1};
  const int room = std::max(0, area.height() - top);
  // Whole division keeps the scale whole: a 300 x 200 picture with 4000 x 6000 to fill gets
  // min(13, 30) = 13, so it is 3900 wide and starts at 50. A picture too wide or too tall gives 0
  // and is shrunk in proportion instead.
  const int scale = std::min(area.width() / picture.width(), room / picture.height());
  QSize size = picture * scale;
  if (scale == 0) size = picture.scaled(area.width(), room, Qt::KeepAspectRatio);
  return {QRect(QPoint((area.width() - size.width()) / 2, top), size), scale};
}

bool PrintDocument(QPrinter& printer, const QString& name, const QImage& picture, int count,
                   const std::function<QString(int)>& line) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRect area = Area(printer);
  const PictureOnPage placed = PlacePicture(printer, picture.size());
  const QFontMetrics title(TitleFont(), &printer);
  const QFontMetrics script(ScriptFont(), &printer);
  const int line_height = script.lineSpacing();
  // QRect::bottom() is the last row inside the rectangle, hence the + 1; one blank script line
  // follows the picture.
  const int script_top = placed.rect.bottom() + 1 + line_height;
  // Zero when the picture leaves no room, and the script then starts on page two.
  const int first_page_lines = std::max(0, (area.height() - script_top) / line_height);
  const int page_lines = std::max(1, area.height() / line_height);
  // Rounds up: 100 lines with 20 on the first page and 60 on the others leave 80, and (80 + 59) /
  // 60 = 2 more pages, 3 in all. Page 3 then starts at index 20 + 1 * 60 = 80.
  const int pages =
      1 + (count > first_page_lines ? (count - first_page_lines + page_lines - 1) / page_lines : 0);
  // QPrinter gives 0 for both ends when no range was set, which here means all pages.
  const int first = printer.fromPage() > 0 ? std::max(1, printer.fromPage()) : 1;
  const int last = printer.toPage() > 0 ? std::min(pages, printer.toPage()) : pages;
  const int digits = konturin::script::DecimalDigits(std::max(count, 1));
  const int text_left = script.horizontalAdvance(QString(digits + 2, QLatin1Char('0')));

  for (int page = first; page <= last; ++page) {
    // Starting the painter has already opened the first sheet.
    if (page > first) printer.newPage();
    int top = 0;
    int from = 0;
    int lines = first_page_lines;
    if (page == 1) {
      painter.setFont(TitleFont());
      painter.setPen(Qt::black);
      painter.drawText(QRect(0, 0, area.width(), title.height()), Qt::AlignLeft | Qt::AlignTop,
                       title.elidedText(name, Qt::ElideMiddle, area.width()));
      // Whole pixels, unsmoothed and unchanged: the PDF holds the picture's own pixels.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter.setRenderHint(QPainter::LosslessImageRendering, true);
      painter.drawImage(placed.rect, picture);
      top = script_top;
    } else {
      from = first_page_lines + (page - 2) * page_lines;
      lines = page_lines;
    }
    painter.setFont(ScriptFont());
    painter.setPen(Qt::black);
    for (int i = from; i < std::min(count, from + lines); ++i) {
      const int y = top + (i - from) * line_height;
      const QRect number(0, y, text_left, line_height);
      painter.drawText(number, Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("%1").arg(i + 1, digits));
      const QString text = line(i).left(kLongestPrintedLine);
      painter.drawText(QRect(text_left, y, area.width() - text_left, line_height),
                       Qt::AlignLeft | Qt::AlignTop,
                       script.elidedText(text, Qt::ElideRight, area.width() - text_left));
    }
  }
  return painter.end();
}

}  // namespace konturin::app
