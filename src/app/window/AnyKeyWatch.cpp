#include "app/window/AnyKeyWatch.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace konturin::app {
namespace {

bool IsModifier(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return true;
    default:
      return false;
  }
}

}  // namespace

AnyKeyWatch::AnyKeyWatch(QObject* parent, std::function<void()> pressed)
    : QObject(parent), pressed_(std::move(pressed)) {}

AnyKeyWatch::~AnyKeyWatch() {
  if (installed_ && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

void AnyKeyWatch::Start() {
  watching_ = true;
  swallowed_ = 0;
  if (!installed_) {
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
  }
}

void AnyKeyWatch::Stop() {
  watching_ = false;
  // The filter stays until the swallowed key's press has gone by.
  if (swallowed_ == 0 && installed_) {
    QCoreApplication::instance()->removeEventFilter(this);
    installed_ = false;
  }
}

bool AnyKeyWatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) {
    return QObject::eventFilter(watched, event);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (swallowed_ != 0 && key->key() == swallowed_) {
    if (type != QEvent::KeyRelease && key->timestamp() == swallowed_at_) {
      // A shortcut's key comes first as an override, which taken here keeps the shortcut from
      // running, then as a press, which goes no further either.
      event->accept();
      return true;
    }
    // Its release, or a press of its own, ends it.
    swallowed_ = 0;
    if (!watching_) Stop();
  }
  if (!watching_ || type == QEvent::KeyRelease || key->isAutoRepeat() || IsModifier(key->key())) {
    return QObject::eventFilter(watched, event);
  }
  swallowed_ = key->key();
  swallowed_at_ = key->timestamp();
  watching_ = false;
  event->accept();
  pressed_();
  return true;
}

}  // namespace konturin::app
