// The lesson's tools over the picture: the grid of script coordinates, and a target picture to
// draw towards, shown through the picture with the match in the label, or the picture's
// differences from it. What they show is drawn
// over the picture on the screen only (umain_overlay.cpp). A target stays while the learner
// opens scripts or starts a new one: a lesson's target outlives the attempts at it.
#include <QAction>

#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/surface/TargetPicture.h"
#include "app/window/FileMessages.h"
#include "app/window/umain.h"
#include "script/MatchText.h"

void TForm1::GridActionExecute(QObject* /*Sender*/) { PaintBox1->UpdateOverlay(); }

std::unique_ptr<konturin::app::TargetPicture> TForm1::MakeTarget() {
  // From the drawing thread to the window's; dropped if the window has gone by then.
  return std::make_unique<konturin::app::TargetPicture>([this] {
    QMetaObject::invokeMethod(
        this, [this] { TakeTargetDrawing(); }, Qt::QueuedConnection);
  });
}

void TForm1::TargetActionExecute(QObject* /*Sender*/) {
  const std::optional<QString> chosen = dialogs_->GetTargetFileName();
  if (!chosen) return;
  std::unique_ptr<konturin::app::TargetPicture> target = MakeTarget();
  if (!target->Load(*chosen, ShownInputs())) {
    ShowError(konturin::app::ReadFailedText(*chosen));
    return;
  }
  // A script is drawn first; until then the target before it stays.
  coming_target_.reset();
  if (!target->Ready()) {
    coming_target_ = std::move(target);
    coming_target_path_ = *chosen;
    return;
  }
  ShowTarget(std::move(target));
}

void TForm1::ShowTarget(std::unique_ptr<konturin::app::TargetPicture> target) {
  target_ = std::move(target);
  match_.reset();
  UpdateTargetActions();
  PaintBox1->UpdateOverlay();
  ShowCoordinates();
}

void TForm1::TakeTargetDrawing() {
  if (coming_target_) {
    if (const auto drawn = coming_target_->TakeDrawn()) {
      std::unique_ptr<konturin::app::TargetPicture> target = std::move(coming_target_);
      if (drawn->fault) {
        ShowError(konturin::app::ReadFailedText(coming_target_path_) + QLatin1Char('\n') +
                  QString::fromStdString(*drawn->fault));
      } else {
        ShowTarget(std::move(target));
      }
    }
  }
  if (target_ && target_->TakeDrawn()) {
    PaintBox1->UpdateOverlay();
    ShowCoordinates();
  }
}

void TForm1::DropTargetActionExecute(QObject* /*Sender*/) {
  coming_target_.reset();
  target_.reset();
  match_.reset();
  UpdateTargetActions();
  PaintBox1->UpdateOverlay();
  ShowCoordinates();
}

void TForm1::DifferencesActionExecute(QObject* /*Sender*/) {
  UpdateLegend();
  PaintBox1->UpdateOverlay();
}

void TForm1::UpdateLegend() {
  legend_place_->setVisible(target_ != nullptr && DifferencesAction->isChecked());
}

void TForm1::UpdateTargetActions() {
  const bool loaded = target_ != nullptr;
  DropTargetAction->setEnabled(loaded);
  DifferencesAction->setEnabled(loaded);
  // The next target starts showing through, as the first one did.
  if (!loaded) DifferencesAction->setChecked(false);
  UpdateLegend();
}

konturin::script::PassInputs TForm1::ShownInputs() {
  const konturin::script::PassRequest* shown = passes_->ShownRequest();
  return shown != nullptr ? shown->inputs : SurfaceInputs();
}

const konturin::raster::Surface& TForm1::ShownTarget() { return target_->For(ShownInputs()); }

QString TForm1::MatchText() {
  const konturin::script::PassRequest* shown = passes_->ShownRequest();
  const konturin::raster::Surface& target = ShownTarget();
  const bool same_picture =
      match_ && (shown == nullptr ? !match_->picture.has_value() : match_->picture == *shown);
  if (same_picture && match_->target_version == target_->Version()) return match_->text;
  const konturin::raster::TGraphicsColor background = ShownInputs().background;
  const konturin::script::LessonMatch match = konturin::script::MatchLesson(
      PaintBox1->Surface(), target, background, target_->Parts(background));
  match_ = ShownMatch{.picture = shown != nullptr ? std::optional(*shown) : std::nullopt,
                      .target_version = target_->Version(),
                      .text = QString::fromStdString(konturin::script::MatchText(match))};
  return match_->text;
}
