#include "IconImages.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

namespace konturin::packaging {
namespace {

void AppendLe16(QByteArray& bytes, int value) {
  const quint16 le = qToLittleEndian(static_cast<quint16>(value));
  bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void AppendLe32(QByteArray& bytes, qint64 value) {
  const quint32 le = qToLittleEndian(static_cast<quint32>(value));
  bytes.append(reinterpret_cast<const char*>(&le), sizeof le);
}

}  // namespace

QByteArray RenderIconPng(const QString& svg_path, int size) {
  QSvgRenderer renderer(svg_path);
  if (!renderer.isValid() || size < 1) return {};
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Without a gamma or time chunk the same SVG always gives the same bytes.
  if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) return {};
  return png;
}

QByteArray PackIco(const QList<QByteArray>& pngs) {
  constexpr int kHeaderBytes = 6;
  constexpr int kEntryBytes = 16;
  QByteArray header;
  AppendLe16(header, 0);  // reserved
  AppendLe16(header, 1);  // an icon, not a cursor
  AppendLe16(header, static_cast<int>(pngs.size()));
  QByteArray directory;
  QByteArray images;
  qint64 offset = kHeaderBytes + kEntryBytes * pngs.size();
  for (const QByteArray& png : pngs) {
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull() || image.width() != image.height() || image.width() > 256) return {};
    // A side of 256 does not fit the entry's byte and is written as 0.
    const char side = static_cast<char>(image.width() % 256);
    directory.append(side);
    directory.append(side);
    directory.append('\0');     // no palette
    directory.append('\0');     // reserved
    AppendLe16(directory, 1);   // colour planes
    AppendLe16(directory, 32);  // bits per pixel
    AppendLe32(directory, png.size());
    AppendLe32(directory, offset);
    offset += png.size();
    images.append(png);
  }
  return header + directory + images;
}

}  // namespace konturin::packaging
