// The passes behind the surface's paints: the window gives the scheduler its lines and its
// surface, and answers a fault, a changed state and a pass finished on the worker. In step mode
// a paint's pass is detached: it draws the script up to the cursor's line from the state of a
// window just opened, and leaves the carried state alone.
#include <QAccessible>
#include <QAction>
#include <QMetaObject>

#include "app/editor/EditorLines.h"
#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/window/umain.h"

void TForm1::CreatePassScheduler() {
  passes_ = std::make_unique<konturin::app::PassScheduler>(
      PaintBox1->Surface(), konturin::app::PassScheduler::Owner{
                                .snapshot = [this] { return lines_->Snapshot(); },
                                .worker_finished =
                                    [this] {
                                      QMetaObject::invokeMethod(
                                          this, [this] { passes_->TakeFinished(); },
                                          Qt::QueuedConnection);
                                    },
                                .fault = [this] { ShowCodeError(); },
                                .state_changed = [this] { UpdateErrorMark(); },
                                .repaint = [this] { PaintBox1->repaint(); },
                                .shown_changed = [this] { ShownChanged(); },
                            });
}

konturin::script::PassInputs TForm1::SurfaceInputs() {
  return {lines_->Version(), Scale, PaintBox1->width(), PaintBox1->height(),
          PaintBox1->Background()};
}

void TForm1::PaintBox1Paint(QObject* /*Sender*/) {
  painting_ = true;
  // A client that listens is told every picture: its words come with the pass, on the worker
  // when the pass is long, and not afterwards on this thread.
  passes_->SetTextWanted(QAccessible::isActive());
  konturin::script::PassInputs inputs = SurfaceInputs();
  if (StepAction->isChecked()) {
    inputs.upto = CursorLine();
    shown_line_ = inputs.upto;
    passes_->PaintFrom(inputs, konturin::script::CarriedState{});
  } else {
    passes_->Paint(inputs);
  }
  painting_ = false;
}

void TForm1::DescribeSurface() {
  description_told_ = false;
  if (QAccessible::isActive()) SurfaceDescription();
}

QString TForm1::SurfaceDescription() {
  if (!description_told_) {
    description_told_ = true;
    const konturin::script::TextAlternative* text = passes_->ShownText();
    const QString description = text != nullptr ? QString::fromStdString(text->Text()) : QString();
    if (PaintBox1->accessibleDescription() != description) {
      PaintBox1->setAccessibleDescription(description);
    }
  }
  return PaintBox1->accessibleDescription();
}
