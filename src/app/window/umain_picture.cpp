// Saving the picture on the surface as a PNG file.
#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/window/FileMessages.h"
#include "app/window/umain.h"
#include "picture/PngFile.h"

void TForm1::SavePictureActionExecute(QObject* /*Sender*/) {
  const std::optional<QString> chosen = dialogs_->GetSavePictureFileName();
  if (!chosen) return;
  if (!SavePictureToFile(*chosen)) ShowError(konturin::app::WriteFailedText(*chosen));
}

bool TForm1::SavePictureToFile(const QString& path) {
  // A paint now makes the buffer the picture of the script as it stands, whatever happened
  // since the last one; a long pass is waited for, as the picture is what was asked for.
  PaintBox1->repaint();
  passes_->FinishPending();
  return konturin::picture::WritePngFile(PaintBox1->Surface(), path);
}
