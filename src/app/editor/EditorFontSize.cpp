#include "app/editor/EditorFontSize.h"

#include <QKeyEvent>
#include <algorithm>

namespace konturin::app {
namespace {

constexpr qreal kSmallestPointSize = 6;
constexpr qreal kLargestPointSize = 48;
constexpr int kNotch = 120;

}  // namespace

FontSizeKey FontSizeKeyOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (!(modifiers & Qt::ControlModifier)) return FontSizeKey::kNone;
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return FontSizeKey::kNone;
  switch (event.key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return FontSizeKey::kLarger;
    case Qt::Key_Minus:
      return FontSizeKey::kSmaller;
    case Qt::Key_0:
      return FontSizeKey::kDefault;
    default:
      return FontSizeKey::kNone;
  }
}

qreal SteppedPointSize(qreal current, int steps) {
  const qreal lowest = std::min(kSmallestPointSize, current);
  const qreal highest = std::max(kLargestPointSize, current);
  return std::clamp(current + steps, lowest, highest);
}

int WheelSteps::Add(int angle_delta) {
  // A turn back starts afresh rather than first paying off what the other way left over.
  if ((remainder_ > 0 && angle_delta < 0) || (remainder_ < 0 && angle_delta > 0)) remainder_ = 0;
  remainder_ += angle_delta;
  const int notches = remainder_ / kNotch;  // rounds towards zero, so both ways stay symmetric
  remainder_ -= notches * kNotch;
  return notches;
}

}  // namespace konturin::app
