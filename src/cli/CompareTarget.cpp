/*
 * Loads the picture a compare run measures against: the input is read whole, then either decoded
 * as PNG or drawn as a script, and a script that reports a single fault is refused.
 */
#include "cli/CompareTarget.h"

#include <QByteArray>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RenderScript.h"
#include "cli/ScriptInput.h"
#include "picture/PngReader.h"

namespace konturin::cli {

bool LoadTarget(const QString& path, const RenderOptions& drawing, raster::Surface& target,
                QString* why, bool* is_picture) {
  QByteArray bytes;
  if (!ReadScriptBytes(path, bytes, why)) return false;
  // The name alone is enough, so a damaged .png goes to the decoder and is not drawn as a script.
  const bool png =
      path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) || picture::LooksLikePng(bytes);
  if (is_picture != nullptr) *is_picture = png;
  if (png) {
    return picture::DecodePng(bytes, drawing.background, target, why);
  }
  const std::vector<ReportedFault> faults = RenderScriptBytes(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), drawing, target);
  if (faults.empty()) return true;
  *why = QStringLiteral("its script has a faulty line: ") +
         QString::fromStdString(faults.front().message);
  return false;
}

}  // namespace konturin::cli
