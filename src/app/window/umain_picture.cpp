// Saving the picture on the surface as a PNG file.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "app/surface/PaintBox.h"
#include "app/window/FileMessages.h"
#include "app/window/umain.h"
#include "document/ScriptFile.h"

void TForm1::SavePictureActionExecute(QObject* /*Sender*/) {
  const std::optional<QString> chosen = dialogs_->GetSavePictureFileName();
  if (!chosen) return;
  if (!SavePictureToFile(*chosen)) ShowError(konturin::app::WriteFailedText(*chosen));
}

bool TForm1::SavePictureToFile(const QString& path) {
  // A paint now makes the buffer the picture of the script as it stands, whatever happened
  // since the last one; a long pass is waited for, as the picture is what was asked for.
  PaintBox1->repaint();
  FinishPendingPass();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Encoded whole in memory first: the file is then written in one piece by the safe write,
  // which leaves an old file as it was when anything fails.
  if (!PaintBox1->Picture().save(&buffer, "PNG")) return false;
  return konturin::document::WriteWholeFile(path, png);
}
