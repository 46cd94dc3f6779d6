#include "cli/DifferenceNames.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace konturin::cli {
namespace {

constexpr char kSuffix[] = ".diff.png";
// Well within the 255 bytes most file systems allow a name, with room for the suffix and a
// clash's number.
constexpr qsizetype kLongestStemBytes = 200;

// Characters no file system of the usual three accepts in a name, or that would leave the
// folder: they become '_'.
bool Unsafe(char32_t c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
         c == '"' || c == '<' || c == '>' || c == '|';
}

QString SafeStem(const QString& script_path) {
  if (script_path == QLatin1String("-")) return QStringLiteral("standard-input");
  const QString name = QFileInfo(script_path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot > 0 ? name.left(dot) : name;
  QString safe;
  qsizetype bytes = 0;
  for (const char32_t c : stem.toUcs4()) {
    const QString piece =
        Unsafe(c) || (safe.isEmpty() && c == '.') ? QStringLiteral("_") : QString::fromUcs4(&c, 1);
    bytes += piece.toUtf8().size();
    if (bytes > kLongestStemBytes) break;
    safe += piece;
  }
  return safe.isEmpty() ? QStringLiteral("script") : safe;
}

}  // namespace

std::vector<QString> DifferenceFileNames(const std::vector<QString>& script_paths) {
  std::vector<QString> names;
  QSet<QString> taken;
  // Where each stem's search for a free number goes on: a class of scripts of one name then
  // costs one look a script, not one for every name given before it.
  QHash<QString, int> next_number;
  for (const QString& path : script_paths) {
    const QString stem = SafeStem(path);
    QString name = stem + QLatin1String(kSuffix);
    int& n = next_number[stem.toCaseFolded()];
    if (n == 0) n = 2;
    while (taken.contains(name.toCaseFolded())) {
      name = stem + QStringLiteral(" (%1)").arg(n++) + QLatin1String(kSuffix);
    }
    taken.insert(name.toCaseFolded());
    names.push_back(name);
  }
  return names;
}

}  // namespace konturin::cli
