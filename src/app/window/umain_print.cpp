// The document on paper: its name, the picture on the surface as Save picture writes it (no
// overlay), and the script with its line numbers, through the system's print dialog.
#include <QFileInfo>
#include <QPrinter>

#include "app/editor/EditorLines.h"
#include "app/surface/PaintBox.h"
#include "app/surface/PassScheduler.h"
#include "app/window/FileMessages.h"
#include "app/window/PrintedDocument.h"
#include "app/window/umain.h"

namespace {

const QString kPrintFailed = QStringLiteral("Не удается напечатать документ");

}  // namespace

void TForm1::PrintActionExecute(QObject* /*Sender*/) {
  const QString name =
      FileName.isEmpty() ? QStringLiteral("Без имени") : QFileInfo(FileName).fileName();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(name);
  if (!dialogs_->SetUpPrinter(this, printer)) return;
  // The picture of the script as it stands, as Save picture takes it.
  PaintBox1->repaint();
  passes_->FinishPending();
  const QImage picture = PaintBox1->Picture().copy();
  const bool printed =
      konturin::app::PrintDocument(printer, name, picture, lines_->Count(), [this](int index) {
        const std::string_view line = lines_->Line(index);
        return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
      });
  if (printed) return;
  ShowError(printer.outputFileName().isEmpty()
                ? kPrintFailed
                : konturin::app::WriteFailedText(printer.outputFileName()));
}
