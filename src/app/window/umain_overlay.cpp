// What the screen shows over the picture on the surface, in this order from the bottom up (the
// grid's lines and the target's ghost as the page draws them, script/LessonOverlay.h):
//   1. the picture, as the pass drew it, or with "Показывать различия" its difference picture
//      against the target (raster/DifferencePicture.h), whose colours the legend at the right
//      of the status row names;
//   2. "Показывать строку на рисунке": all but what the cursor's line drew faded;
//   3. the target ("Образец…"), showing through, unless its differences show;
//   4. the grid's lines ("Сетка");
//   5. the current point's cross (step mode, or the cursor's line shown);
//   6. the grid's numbers along the top and left edges.
// Every layer is on the screen only: the surface's buffer, which Save picture writes, the
// pass's picture and konturin-render never hold any of them.
#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/surface/TargetPicture.h"
#include "app/window/umain.h"
#include "picture/SurfaceImage.h"
#include "raster/Color.h"
#include "raster/DifferencePicture.h"
#include "raster/Surface.h"
#include "script/LessonOverlay.h"
#include "script/LineOverlay.h"
#include "script/SurfaceGrid.h"

namespace {

QColor ColourOf(konturin::raster::Pixel pixel) { return QColor::fromRgba(pixel); }

// The zoom the picture on the surface was drawn at, which a pass on the worker may not have
// caught up with yet.
int ShownZoom(const konturin::app::PassScheduler& passes, double scale) {
  const konturin::script::PassRequest* shown = passes.ShownRequest();
  return static_cast<int>(shown != nullptr ? shown->inputs.scale : scale);
}

}  // namespace

void TForm1::PaintOverlay(QPainter& painter) {
  const konturin::raster::Surface& picture = PaintBox1->Surface();
  const int line = CursorLine();
  const bool highlight = ShowLineAction->isChecked();
  // Whether overlay_ holds the picture with the layers so far; until then it is the picture.
  bool overlaid = false;
  const auto shown = [&]() -> konturin::raster::Surface& {
    if (!overlaid) *overlay_ = picture;
    overlaid = true;
    return *overlay_;
  };

  const bool differences = target_ && DifferencesAction->isChecked();
  if (differences) {
    const konturin::raster::TGraphicsColor background = ShownInputs().background;
    const konturin::raster::Surface& target = ShownTarget();
    konturin::raster::DrawDifference(picture, target, background, target_->Parts(background),
                                     *overlay_);
    overlaid = true;
  }

  // Until the record of the picture is there, the picture as it is. The fade reads each pixel
  // before it writes it, so it may fade the difference picture in place.
  const konturin::script::PixelLines* record = highlight ? passes_->Record() : nullptr;
  if (record != nullptr && record->Width() == picture.Width() &&
      record->Height() == picture.Height()) {
    konturin::script::FadeAllButLine(overlaid ? *overlay_ : picture, *record, line,
                                     konturin::raster::ToPixel(PaintBox1->Background()), *overlay_);
    overlaid = true;
  }

  if (target_ && !differences) {
    konturin::script::LayTargetGhost(shown(), ShownTarget(),
                                     konturin::raster::ToPixel(ShownInputs().background));
  }

  const bool grid = GridAction->isChecked();
  if (grid) {
    konturin::script::DrawGridLines(
        shown(),
        konturin::script::GridOf(picture.Width(), picture.Height(), ShownZoom(*passes_, Scale)));
  }

  std::optional<konturin::raster::Point> point;
  if (StepAction->isChecked()) {
    if (passes_->ShowsDetached()) point = passes_->Shown()->end.canvas.current;
  } else if (highlight) {
    if (const auto end = passes_->EndAfter(line)) point = end->canvas.current;
  }
  if (point) konturin::script::MarkPoint(shown(), *point);

  if (overlaid) painter.drawImage(QPoint(0, 0), konturin::picture::SurfaceImage(*overlay_));
  if (grid) PaintGridLabels(painter, picture);
}

void TForm1::PaintGridLabels(QPainter& painter, const konturin::raster::Surface& picture) {
  const konturin::script::SurfaceGrid grid =
      konturin::script::GridOf(picture.Width(), picture.Height(), ShownZoom(*passes_, Scale));
  if (grid.top.empty() && grid.left.empty()) return;
  QFont font = PaintBox1->font();
  font.setPixelSize(konturin::script::kGridLabelPixels);
  painter.save();
  painter.setFont(font);
  painter.setClipRect(QRect(0, 0, picture.Width(), picture.Height()));
  const QFontMetrics metrics(font);
  const QColor box = ColourOf(konturin::script::kGridLabelBox);
  painter.setPen(ColourOf(konturin::script::kGridLabelInk));
  const auto label = [&](QPoint corner, const std::string& number) {
    const QString text = QString::fromStdString(number);
    const QRect rect(
        corner, QSize(metrics.horizontalAdvance(text) + 2 * konturin::script::kGridLabelPadding,
                      metrics.height()));
    painter.fillRect(rect, box);
    painter.drawText(rect, Qt::AlignCenter, text);
  };
  for (const konturin::script::GridLabel& top : grid.top) {
    label(QPoint(top.pixel + konturin::script::kGridLabelGap, 0), top.text);
  }
  for (const konturin::script::GridLabel& left : grid.left) {
    label(QPoint(0, left.pixel + konturin::script::kGridLabelGap), left.text);
  }
  painter.restore();
}
