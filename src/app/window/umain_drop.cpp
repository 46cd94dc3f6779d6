// Opening a script by dropping its file on the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include "app/window/umain.h"

namespace {

bool IsDragOfLinks(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
      return data != nullptr && data->hasUrls();
    }
    default:
      return false;
  }
}

}  // namespace

void TForm1::AcceptFileDrops() {
  setAcceptDrops(true);
  // The editor takes any drop with text as text to insert, and a file manager's drag carries
  // the path as text too: drags of links are taken away from it. Which of the editor and its
  // viewport gets a drag is the scroll area's business, so both are watched.
  Memo1->installEventFilter(this);
  Memo1->viewport()->installEventFilter(this);
}

std::optional<QString> TForm1::DroppedFile(const QMimeData* data) {
  // Several files are refused rather than one of them picked: the window holds one document,
  // and which one the user meant is not for the window to guess.
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  return url.toLocalFile();
}

bool TForm1::TakeFileDrag(QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!DroppedFile(drag->mimeData())) return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::optional<QString> path = DroppedFile(drop->mimeData());
      if (!path) return false;
      drop->acceptProposedAction();
      // The question and the boxes of opening are modal: they come once the drop is over,
      // so that the program the file came from is not kept waiting for its answer.
      QMetaObject::invokeMethod(
          this, [this, file = *path] { OpenDroppedFile(file); }, Qt::QueuedConnection);
      return true;
    }
    default:
      return false;
  }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!TakeFileDrag(event)) event->ignore();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
  if (!TakeFileDrag(event)) event->ignore();
}

void TForm1::dropEvent(QDropEvent* event) {
  if (!TakeFileDrag(event)) event->ignore();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The kind of event first: the editor's parts also send events while they are being
  // destroyed, when the editor can no longer be asked for its viewport.
  if (IsDragOfLinks(event) && (watched == Memo1 || watched == Memo1->viewport())) {
    // A link is never text for the script: one file is opened, anything else refused.
    if (!TakeFileDrag(event)) event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}
