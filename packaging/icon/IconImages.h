#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace konturin::packaging {

// The program's SVG icon drawn as a square PNG of `size` pixels with alpha; empty when the SVG
// cannot be read or drawn.
QByteArray RenderIconPng(const QString& svg_path, int size);

// A Windows .ico holding the given square PNG images, largest last; each entry keeps its PNG
// bytes, which every Windows since Vista reads. Empty when an image is not a square PNG of 1
// to 256 pixels.
QByteArray PackIco(const QList<QByteArray>& pngs);

}  // namespace konturin::packaging
