#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace konturin::app {

// What a key asks of the editor's font size.
enum class FontSizeKey { kNone, kLarger, kSmaller, kDefault };

// Ctrl+= (also Ctrl++, Ctrl+Shift+= and the keypad's plus), Ctrl+- and Ctrl+0; anything with
// Alt or Meta held is left to others.
FontSizeKey FontSizeKeyOf(const QKeyEvent& event);

// The point size `steps` whole points away from `current`, kept within 6..48. A size already
// outside that range (a default set elsewhere) is never pushed further out.
qreal SteppedPointSize(qreal current, int steps);

// Turns wheel movement into whole font steps. Fine-grained wheels and touchpads report a notch
// in several small parts; they add up here so that one notch is one step whatever the device.
class WheelSteps {
 public:
  // Adds a movement in eighths of a degree (120 = one notch) and returns the whole notches
  // completed by it, negative towards the user.
  int Add(int angle_delta);
  void Clear() { remainder_ = 0; }

 private:
  int remainder_ = 0;
};

}  // namespace konturin::app
