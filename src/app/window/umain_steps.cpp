// The script's lines on the picture: the figure the cursor's line drew, shown among the faded
// rest, and step mode, where the surface shows the script up to the cursor's line, a line at a
// time or played. What is drawn over the picture (script/LineOverlay.h, in umain_overlay.cpp)
// is on the screen only: the surface's buffer, the saved picture and konturin-render never
// hold it.
#include <QAction>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <cstdlib>

#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/window/AnyKeyWatch.h"
#include "app/window/ColourSwatch.h"
#include "app/window/umain.h"
#include "raster/Color.h"

namespace {

void SetSwatch(konturin::app::ColourSwatch* swatch, konturin::raster::TGraphicsColor color) {
  swatch->SetColour(QColor::fromRgb(konturin::raster::ToPixel(color)));
}

}  // namespace

int TForm1::CursorLine() const { return Memo1->textCursor().blockNumber() + 1; }

void TForm1::ShowLineActionExecute(QObject* /*Sender*/) {
  UpdateRecordWanted();
  const bool on = ShowLineAction->isChecked();
  // In step mode the point after the cursor's line is where the step's pass ended.
  passes_->WantEndAfter(on && !StepAction->isChecked() ? CursorLine() : 0);
  PaintBox1->UpdateOverlay();
}

void TForm1::StepActionExecute(QObject* /*Sender*/) {
  const bool on = StepAction->isChecked();
  for (QAction* action : {NextLineAction, PreviousLineAction, PlayAction}) {
    action->setEnabled(on);
  }
  if (on) {
    passes_->WantEndAfter(0);
    PaintBox1->repaint();
  } else {
    StopPlaying();
    // The carried passes' picture comes back as it was, with the state they carry.
    const bool shown = passes_->ShowCarried(SurfaceInputs());
    if (ShowLineAction->isChecked()) passes_->WantEndAfter(CursorLine());
    if (shown) {
      PaintBox1->UpdateOverlay();
    } else {
      PaintBox1->repaint();
    }
  }
  UpdateSwatches();
  ShowCoordinates();
}

void TForm1::NextLineActionExecute(QObject* /*Sender*/) { MoveCursorByLines(1); }

void TForm1::PreviousLineActionExecute(QObject* /*Sender*/) { MoveCursorByLines(-1); }

void TForm1::PlayActionExecute(QObject* /*Sender*/) {
  if (PlayTimer1->isActive()) {
    StopPlaying();
    return;
  }
  if (!StepAction->isChecked()) return;
  PlayTimer1->start();
  play_keys_->Start();
}

void TForm1::StopPlaying() {
  PlayTimer1->stop();
  play_keys_->Stop();
}

bool TForm1::MoveCursorByLines(int lines) {
  QTextCursor cursor = Memo1->textCursor();
  const int from = cursor.blockNumber();
  cursor.movePosition(lines > 0 ? QTextCursor::NextBlock : QTextCursor::PreviousBlock,
                      QTextCursor::MoveAnchor, std::abs(lines));
  if (cursor.blockNumber() == from) return false;
  Memo1->setTextCursor(cursor);
  Memo1->ensureCursorVisible();
  return true;
}

void TForm1::Memo1CursorMoved() {
  const int line = CursorLine();
  // Along a line nothing changes.
  if (line == shown_line_) return;
  shown_line_ = line;
  ShowCoordinates();
  if (StepAction->isChecked()) {
    StepToCursor();
  } else if (ShowLineAction->isChecked()) {
    passes_->WantEndAfter(line);
    PaintBox1->UpdateOverlay();
  }
}

void TForm1::StepToCursor() {
  // Soon rather than now: a cursor move and the edit it comes with (or a whole new text, whose
  // lines the window takes over only once it is in) are one paint.
  if (StepAction->isChecked()) PaintBox1->UpdatePicture();
}

void TForm1::ShownChanged() {
  DescribeSurface();
  UpdateSwatches();
  ShowCoordinates();
  // The scheduler calls from inside its own work: what would paint or move the cursor, and so
  // ask it for another pass, comes once that is over.
  if (pending_click_ && passes_->Record() != nullptr) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (pending_click_) GoToLineAt(*pending_click_);
        },
        Qt::QueuedConnection);
  }
  if (!painting_ && ShowLineAction->isChecked()) PaintBox1->UpdateOverlay();
}

void TForm1::UpdateSwatches() {
  const bool on = StepAction->isChecked();
  swatches_place_->setVisible(on);
  if (!on) return;
  // Before the first step's picture: the state every step starts from.
  konturin::script::CarriedState state;
  if (passes_->ShowsDetached()) state = passes_->Shown()->end;
  SetSwatch(PenSwatch, state.canvas.pen_color);
  SetSwatch(FillSwatch, state.FillColor);
}
