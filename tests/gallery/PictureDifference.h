#pragma once

#include <QImage>
#include <QString>

namespace konturin::testing {

// Empty when both pictures have the same size and the same colour at every pixel (alpha is
// ignored: the renderer draws opaque pictures); otherwise says how many pixels differ and where
// the first one is, for the failure message.
QString PictureDifference(const QImage& expected, const QImage& actual);

}  // namespace konturin::testing
