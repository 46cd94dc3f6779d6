#pragma once

#include <QByteArrayView>
#include <QString>

#include "raster/Color.h"
#include "raster/Surface.h"

namespace konturin::picture {

// The longest side of a picture the reader takes: no surface is larger, and a crafted header
// cannot make it reserve gigabytes for a picture whose data is a few bytes.
inline constexpr int kLargestSide = 16384;

// Whether the bytes begin as every PNG file begins; no script does.
bool LooksLikePng(QByteArrayView bytes);

// The PNG picture on a surface of its own size, its transparent parts laid on the background.
// `surface` is replaced only on success; `why`, when given, receives the reason of a failure,
// libpng's own (a CRC error, data that ends too early); its warnings are not printed. A picture
// too large for the memory throws std::bad_alloc and leaves `surface` as it was.
bool DecodePng(QByteArrayView bytes, raster::TGraphicsColor background, raster::Surface& surface,
               QString* why = nullptr);

// Reads and decodes a PNG file under the rules konturin-render reads scripts by: a folder or a
// device is refused, with the reason, before a byte is read.
bool ReadPngFile(const QString& path, raster::TGraphicsColor background, raster::Surface& surface,
                 QString* why = nullptr);

}  // namespace konturin::picture
