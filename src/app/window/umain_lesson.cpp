// The lesson's tools over the picture: the grid of script coordinates. What they show is drawn
// over the picture on the screen only (umain_overlay.cpp).
#include <QAction>

#include "app/surface/PaintBox.h"
#include "app/window/umain.h"

void TForm1::GridActionExecute(QObject* /*Sender*/) { PaintBox1->UpdateOverlay(); }
