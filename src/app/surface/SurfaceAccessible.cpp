/*
 * Plugs into Qt's accessibility factories an interface for PaintBox that answers description
 * queries by calling the box's Describe at that moment, and leaves everything else to the standard
 * widget interface.
 */
#include "app/surface/SurfaceAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "app/surface/PaintBox.h"

namespace konturin::app {
namespace {

class SurfaceAccessible final : public QAccessibleWidget {
 public:
  explicit SurfaceAccessible(PaintBox* box) : QAccessibleWidget(box) {}

  QString text(QAccessible::Text kind) const override {
    const auto* box = static_cast<const PaintBox*>(widget());
    if (kind == QAccessible::Description && box->Describe) return box->Describe();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* SurfaceAccessibleFor(const QString& /*class_name*/, QObject* object) {
  auto* box = dynamic_cast<PaintBox*>(object);
  // Null tells Qt that this factory does not handle the object, so other factories get their turn.
  return box != nullptr ? new SurfaceAccessible(box) : nullptr;
}

}  // namespace

void InstallSurfaceAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(SurfaceAccessibleFor);
    return true;
  }();
  (void)installed;
}

}  // namespace konturin::app
