// "Печать…": the document's name, the picture on the surface at a whole scale, and the script
// with its line numbers, printed here to a PDF file and read back.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "MainWindowFixture.h"
#include "app/window/PrintedDocument.h"

namespace {

// Drives the window's print action into PDF files and judges the result from the files alone:
// pages are counted in the PDF's bytes, and pixels are compared after pdftoppm has rasterised the
// page. A callback queued in the scripted dialogs takes the place of the print dialog, so it has
// to be queued before the action is triggered. The same printer setup serves the print and the
// expected placement, which keeps the two comparable.
constexpr int kResolution = 300;

const char kPicture[] =
    "Цвет_закраски КРАСНЫЙ\n"
    "Прямоугольник 20, 20, 120, 120\n"
    "Закрасить 60, 60, ЧЕРНЫЙ\n"
    "Цвет_рисования СИНИЙ\n"
    "Окружность 250, 150, 60\n"
    "Цвет_рисования ЗЕЛЕНЫЙ\n"
    "Линия 0, 440, 542, 0\n";

class PrintTest : public MainWindowTest {
 protected:
  // A4 with half-inch margins at 300 dpi, into a PDF file.
  static void ToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(kResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
  }
  // Prints to `name` in the test's folder, pages `from` to `to` (0: all of them).
  QString Print(const QString& name = QStringLiteral("printed.pdf"), int from = 0, int to = 0) {
    const QString path = TempPath(name);
    // Returning true accepts the dialog. With `from` at 0 no range is set on the printer.
    dialogs_->printers.push_back([path, from, to](QPrinter& printer) {
      ToPdf(printer, path);
      if (from > 0) printer.setFromTo(from, to);
      return true;
    });
    Action("PrintAction")->trigger();
    Settle();
    return path;
  }
  static int Pages(const QString& pdf) {
    // `[^s]` keeps the page tree's own `/Type /Pages` node out of the count. Latin-1 maps each
    // byte to one character, so binary streams do no harm to the search.
    return static_cast<int>(QString::fromLatin1(ReadFile(pdf))
                                .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
  }
};

TEST_F(PrintTest, ThePictureIsPrintedAtAWholeScaleWithItsOwnPixels) {
  SetScript(QString::fromUtf8(kPicture));
  Action("RedrawAction")->trigger();
  Settle();
  Action("GridAction")->trigger();
  Settle();
  const QString pdf = Print();
  ASSERT_TRUE(dialogs_->ErrorTexts().empty());
  EXPECT_EQ(Pages(pdf), 1);
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  // The skip comes after the error and page count checks, so those still run where the tool is
  // absent.
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) reads the PDF back";

  QPrinter printer(QPrinter::HighResolution);
  // Nothing is painted on this printer; it only supplies the page metrics for the placement.
  ToPdf(printer, TempPath(QStringLiteral("unused.pdf")));
  const QImage picture = Rendered();
  const konturin::app::PictureOnPage placed = konturin::app::PlacePicture(printer, picture.size());
  // A4 is about 2480 pixels wide at 300 dpi, and two margins of 150 leave 2180; 2180 / 543 is just
  // over 4.
  EXPECT_EQ(placed.scale, 4) << "2180 printable pixels hold a 543-pixel picture 4 times";
  // The placement counts from the printable area, but pdftoppm crops from the paper's corner, so
  // the margins are added.
  const QRect on_page =
      placed.rect.translated(printer.pageLayout().paintRectPixels(kResolution).topLeft());
  const QString out = TempPath(QStringLiteral("page"));
  QProcess render;
  render.start(pdftoppm,
               {QStringLiteral("-r"), QString::number(kResolution), QStringLiteral("-x"),
                QString::number(on_page.x()), QStringLiteral("-y"), QString::number(on_page.y()),
                QStringLiteral("-W"), QString::number(on_page.width()), QStringLiteral("-H"),
                QString::number(on_page.height()), QStringLiteral("-singlefile"),
                QStringLiteral("-png"), pdf, out});
  ASSERT_TRUE(render.waitForFinished(60000));
  const QImage read_back =
      QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(read_back.size(), on_page.size());
  int unlike = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const int k = placed.scale;
      // Samples the middle of each k by k block: with k = 4, picture column 10 covers 40 to 43 and
      // is read at 42, away from the block's outer edge.
      if (read_back.pixel(x * k + k / 2, y * k + k / 2) != picture.pixel(x, y)) ++unlike;
    }
  }
  EXPECT_EQ(unlike, 0) << "the pass's picture, pixel for pixel, without the grid";
}

// The script's lines go on to the next pages; a range prints only its pages.
TEST_F(PrintTest, ALongScriptGoesOnToTheNextPagesAndARangePrintsOnlyItsPages) {
  QString script;
  for (int i = 0; i < 400; ++i) script += QStringLiteral("Линия %1, 0, 0, %1\n").arg(i);
  SetScript(script);
  const int all = Pages(Print());
  EXPECT_GE(all, 3);
  EXPECT_EQ(Pages(Print(QStringLiteral("range.pdf"), 2, 2)), 1);
}

TEST_F(PrintTest, ACancelledDialogPrintsNothingAndAFailedPrintIsReported) {
  dialogs_->printers.push_back([](QPrinter&) { return false; });
  Action("PrintAction")->trigger();
  Settle();
  EXPECT_TRUE(dialogs_->ErrorTexts().empty());
  const QString path = Print(QStringLiteral("no/such/folder/out.pdf"));
  // Exactly one error also shows that the cancelled print added none; the assertion guards the
  // index below.
  ASSERT_EQ(dialogs_->ErrorTexts().size(), 1u);
  EXPECT_EQ(dialogs_->ErrorTexts()[0], QStringLiteral("Не удается записать данные в файл ") + path);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
