// konturin-icon: the build's own tool that turns the program's SVG icon into the PNG sizes
// desktops look for and, for Windows, into an .ico.
//
//   konturin-icon png SVG SIZE OUTPUT.png
//   konturin-icon ico SVG OUTPUT.ico SIZE...

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <cstdio>

#include "IconImages.h"

namespace {

int Fail(const QString& message) {
  std::fprintf(stderr, "konturin-icon: %s\n", qPrintable(message));
  return 1;
}

// Stores the parsed number even when it returns false, so the size counts only after a true
// result.
bool ReadSize(const char* text, int* size) {
  bool ok = false;
  *size = QString::fromLocal8Bit(text).toInt(&ok);
  return ok && *size >= 1 && *size <= 1024;
}

int Write(const QString& path, const QByteArray& bytes) {
  // QSaveFile collects the bytes in a temporary file and replaces the target on commit, so a
  // failed write leaves an earlier output intact.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    return Fail(QStringLiteral("cannot write %1").arg(path));
  }
  return 0;
}

}  // namespace

// Exits with 0 on success, 1 when a size, drawing or write fails, and 2 with the usage text when
// the mode or argument count does not fit.
int main(int argc, char** argv) {
  using konturin::packaging::PackIco;
  using konturin::packaging::RenderIconPng;
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("png") && argc == 5) {
    int size = 0;
    if (!ReadSize(argv[3], &size)) return Fail(QStringLiteral("bad size %1").arg(argv[3]));
    const QByteArray png = RenderIconPng(QFile::decodeName(argv[2]), size);
    if (png.isEmpty()) return Fail(QStringLiteral("cannot draw %1").arg(argv[2]));
    return Write(QFile::decodeName(argv[4]), png);
  }
  if (mode == QLatin1String("ico") && argc >= 5) {
    QList<QByteArray> pngs;
    for (int i = 4; i < argc; ++i) {
      int size = 0;
      if (!ReadSize(argv[i], &size)) return Fail(QStringLiteral("bad size %1").arg(argv[i]));
      // A failed rendering is appended as an empty array. PackIco cannot decode it and returns
      // nothing, which the check after the loop reports; a size from 257 to 1024 passes ReadSize
      // but ends the same way.
      pngs.append(RenderIconPng(QFile::decodeName(argv[2]), size));
    }
    const QByteArray ico = PackIco(pngs);
    if (ico.isEmpty()) return Fail(QStringLiteral("cannot draw %1").arg(argv[2]));
    return Write(QFile::decodeName(argv[3]), ico);
  }
  std::fputs(
      "usage: konturin-icon png SVG SIZE OUTPUT.png\n"
      "       konturin-icon ico SVG OUTPUT.ico SIZE...\n",
      stderr);
  return 2;
}
