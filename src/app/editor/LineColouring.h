#pragma once

#include <QStringView>

#include "script/editor/LineColouring.h"

namespace konturin::app {

using script::ColouredSpan;
using script::LineColouring;

// The core's colouring (script/editor/LineColouring.h) of a line as the editor holds it.
LineColouring ColourLine(QStringView line);

}  // namespace konturin::app
