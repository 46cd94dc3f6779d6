/*
 * Compares sizes first, then every pixel in row order, counting the differences and describing the
 * first; equal sizes are what lets one pair of loops index both pictures.
 */
#include "PictureDifference.h"

namespace konturin::testing {
namespace {

// The mask drops the alpha byte and the padding keeps six digits: 0xFF0000FF becomes "#0000FF".
QString Hex(QRgb pixel) {
  return QStringLiteral("#%1").arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString PictureDifference(const QImage& expected, const QImage& actual) {
  if (expected.size() != actual.size()) {
    return QStringLiteral("the size is %1x%2 instead of %3x%4")
        .arg(actual.width())
        .arg(actual.height())
        .arg(expected.width())
        .arg(expected.height());
  }
  const QImage want = expected.convertToFormat(QImage::Format_RGB32);
  const QImage got = actual.convertToFormat(QImage::Format_RGB32);
  qint64 differing = 0;
  QString first;
  for (int y = 0; y < want.height(); ++y) {
    const auto* want_row = reinterpret_cast<const QRgb*>(want.constScanLine(y));
    const auto* got_row = reinterpret_cast<const QRgb*>(got.constScanLine(y));
    for (int x = 0; x < want.width(); ++x) {
      // XOR leaves a bit set wherever the two pixels differ, and the mask ignores the top byte,
      // which holds no colour.
      if (((want_row[x] ^ got_row[x]) & 0xFFFFFF) == 0) continue;
      if (differing++ == 0) {
        first = QStringLiteral("(%1, %2) is %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(Hex(got_row[x]), Hex(want_row[x]));
      }
    }
  }
  if (differing == 0) return {};
  return QStringLiteral("%1 pixels differ, the first at %2").arg(differing).arg(first);
}

}  // namespace konturin::testing
