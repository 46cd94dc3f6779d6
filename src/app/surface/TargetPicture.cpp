/*
 * Holds one target picture, decoded at once from a PNG or drawn from a script by a PassWorker. For
 * starts a new drawing when the inputs differ from those last asked for, and TakeDrawn later moves
 * the result into surface_. Each new picture raises version_, which is how Parts knows that its
 * stored result is out of date.
 */
#include "app/surface/TargetPicture.h"

#include <QByteArray>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "app/surface/PassWorker.h"
#include "document/ScriptFile.h"
#include "document/ScriptFormat.h"
#include "picture/PngReader.h"

namespace konturin::app {
namespace {

// Only what the picture of a fresh pass depends on besides the lines.
bool SameDrawing(const script::PassInputs& a, const script::PassInputs& b) {
  return a.scale == b.scale && a.width == b.width && a.height == b.height &&
         a.background == b.background;
}

}  // namespace

TargetPicture::TargetPicture(std::function<void()> drawn)
    : drawn_(std::move(drawn)), worker_(std::make_unique<PassWorker>([this] {
        if (drawn_) drawn_();
      })) {}

// The worker's thread is joined here, while drawn_ still exists for a last callback.
TargetPicture::~TargetPicture() { worker_.reset(); }

bool TargetPicture::Load(const QString& path, const script::PassInputs& inputs) {
  // A picture or a script too large for the memory is one that cannot be read; nothing of it
  // is kept.
  try {
    return Read(path, inputs);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool TargetPicture::Read(const QString& path, const script::PassInputs& inputs) {
  QByteArray bytes;
  if (!document::ReadWholeFile(path, bytes, nullptr, document::kEditorScript)) return false;
  // Either sign is enough, so a file named .png whose bytes cannot be decoded fails to load
  // instead of being read as a script.
  if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) || picture::LooksLikePng(bytes)) {
    // Decoding into a local leaves surface_ untouched when it fails.
    raster::Surface decoded;
    if (!picture::DecodePng(bytes, inputs.background, decoded)) return false;
    surface_ = std::move(decoded);
    ready_ = true;
    ++version_;
    return true;
  }
  const std::vector<std::string_view> lines = document::SplitScriptLines(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  lines_.Assign(std::span<const std::string_view>(lines));
  script_ = true;
  StartDrawing(inputs);
  return true;
}

void TargetPicture::StartDrawing(const script::PassInputs& inputs) {
  PassJob job;
  job.id = ++asked_;
  // The other inputs keep their defaults and the request's starting state is left as constructed,
  // so nothing carried by the window's own passes reaches this drawing.
  job.request.inputs = {.scale = inputs.scale,
                        .width = inputs.width,
                        .height = inputs.height,
                        .background = inputs.background};
  job.lines = lines_.Snapshot(lines_.Count());
  asked_for_ = job.request.inputs;
  worker_->Start(std::move(job));
}

std::optional<TargetPicture::Drawn> TargetPicture::TakeDrawn() {
  std::optional<FinishedPass> finished = worker_->TakeFinished();
  // A result that a newer request has overtaken is dropped: if drawing 1 finishes after drawing 2
  // was asked for, asked_ is 2, the picture stays as it was and Drawing() remains true until 2 is
  // taken.
  if (!finished || finished->id != asked_) return std::nullopt;
  taken_ = finished->id;
  // Read before ready_ is set below, otherwise it would be false for the first drawing too.
  const bool first = !ready_;
  surface_ = std::move(finished->surface);
  drawn_for_ = finished->request.inputs;
  ready_ = true;
  ++drawings_;
  ++version_;
  Drawn drawn{.first = first, .fault = std::nullopt};
  if (finished->report.outcome == script::PassOutcome::Faulted) {
    drawn.fault = std::move(finished->report.ErrorText);
  }
  return drawn;
}

const raster::Surface& TargetPicture::For(const script::PassInputs& inputs) {
  // Compared with what was asked for last, not with what is shown, so repeated calls with the same
  // inputs do not restart a drawing that is still running.
  if (script_ && !SameDrawing(inputs, asked_for_)) StartDrawing(inputs);
  return surface_;
}

const raster::PictureParts& TargetPicture::Parts(raster::TGraphicsColor background) {
  const std::pair<std::uint64_t, raster::TGraphicsColor> wanted{version_, background};
  // An empty parts_of_ differs from every pair, so the first call always computes the parts.
  if (parts_of_ != wanted) {
    parts_ = raster::PictureParts(surface_, background);
    parts_of_ = wanted;
  }
  return parts_;
}

}  // namespace konturin::app
