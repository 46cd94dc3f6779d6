#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

class QPrinter;

namespace konturin::app {

// Where the picture goes on the first page, in the printer's pixels from the corner of the
// page's printable area, and how many of them each of its pixels takes.
struct PictureOnPage {
  QRect rect;
  int scale = 1;  // 0: the picture is larger than the page and is shrunk to fit it
};

// Under the document's name, the picture at the largest whole scale that fits the page, each
// of its pixels a square of the printer's, never smoothed.
PictureOnPage PlacePicture(QPrinter& printer, QSize picture);

// The document on paper: its name, the picture on the surface under it, and below the picture
// and on the pages after it the script, each line with its number (a line wider than the page
// is cut with "…"). Only the pages of the printer's range are printed. `line` gives the lines,
// counted from 0, `count` of them. False when the printer could not be started.
bool PrintDocument(QPrinter& printer, const QString& name, const QImage& picture, int count,
                   const std::function<QString(int)>& line);

}  // namespace konturin::app
