#pragma once

#include <QString>

#include "app/window/UserDialogs.h"

class QWidget;

namespace konturin::app {

// The start-up question about a recovery copy, in a box of the program's own: Qt's message box
// turns Escape and the close button into a click on "Нет", which here would delete the work.
// Yes restores, No deletes, Escape and the close button keep the copy.
RecoveryAnswer AskRecoveryInBox(QWidget* parent, const QString& text);

}  // namespace konturin::app
