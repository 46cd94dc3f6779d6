// The passes behind the surface's paints: the window gives the scheduler its lines and its
// surface, and answers a fault, a changed state and a pass finished on the worker.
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
                            });
}

void TForm1::PaintBox1Paint(QObject* /*Sender*/) {
  passes_->Paint(
      {lines_->Version(), Scale, PaintBox1->width(), PaintBox1->height(), PaintBox1->Background()});
}
