#include "app/surface/TargetPicture.h"

#include <QByteArray>

#include "document/ScriptFile.h"
#include "document/ScriptFormat.h"
#include "picture/PngReader.h"
#include "script/LineSource.h"

namespace konturin::app {
namespace {

// Only what the picture of a fresh pass depends on besides the lines.
bool SameDrawing(const script::PassInputs& a, const script::PassInputs& b) {
  return a.scale == b.scale && a.width == b.width && a.height == b.height &&
         a.background == b.background;
}

}  // namespace

bool TargetPicture::Load(const QString& path, const script::PassInputs& inputs, QString& fault) {
  QByteArray bytes;
  if (!document::ReadWholeFile(path, bytes, nullptr, document::kEditorScript)) return false;
  if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) || picture::LooksLikePng(bytes)) {
    raster::Surface decoded;
    if (!picture::DecodePng(bytes, inputs.background, decoded)) return false;
    const std::uint64_t version = version_;
    *this = TargetPicture();
    surface_ = std::move(decoded);
    version_ = version + 1;
    return true;
  }
  TargetPicture loaded;
  loaded.text_ = std::make_shared<const std::string>(bytes.constData(),
                                                     static_cast<std::size_t>(bytes.size()));
  loaded.lines_ = document::SplitScriptLines(*loaded.text_);
  loaded.script_ = true;
  if (const auto faulty = loaded.Draw(inputs)) {
    fault = QString::fromStdString(*faulty);
    return false;
  }
  const std::uint64_t version = version_;
  *this = std::move(loaded);
  version_ = version + 1;
  return true;
}

const raster::Surface& TargetPicture::For(const script::PassInputs& inputs) {
  if (script_ && !SameDrawing(inputs, drawn_for_)) Draw(inputs);
  return surface_;
}

std::optional<std::string> TargetPicture::Draw(const script::PassInputs& inputs) {
  script::PassRequest request;
  request.inputs = {.scale = inputs.scale,
                    .width = inputs.width,
                    .height = inputs.height,
                    .background = inputs.background};
  script::ViewLineSource lines(lines_);
  const script::PassReport report = script::RunSurfacePass(request, lines, surface_);
  drawn_for_ = request.inputs;
  ++drawings_;
  ++version_;
  if (report.outcome == script::PassOutcome::Faulted) return report.ErrorText;
  return std::nullopt;
}

}  // namespace konturin::app
