/*
 * Gives the application its identity and Qt translation, and manages the lifetime of the three
 * windows held in global pointers. DestroyWindows deletes them in the reverse of their creation
 * order and clears each pointer, so a second call deletes nothing.
 */
#include "app/window/Startup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/window/uabout.h"
#include "app/window/uhelp.h"
#include "app/window/umain.h"

namespace konturin::app {

void ConfigureApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Контурин"));
  QApplication::setApplicationVersion(QStringLiteral(KONTURIN_VERSION));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/konturin.svg")));
  // The result is ignored: without the translation the program still starts, with Qt's own texts
  // untranslated.
  InstallQtTranslation(app);
}

bool InstallQtTranslation(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Its parent would otherwise keep the unused translator until the application ends.
    delete translator;
    return false;
  }
  return QApplication::installTranslator(translator);
}

void CreateWindows() {
  Form1 = new TForm1();
  HelpForm = new THelpForm();
  // Both set themselves not to keep the program running once the main window has closed.
  AboutForm = new TAboutForm();
}

void DestroyWindows() {
  delete AboutForm;
  AboutForm = nullptr;
  delete HelpForm;
  HelpForm = nullptr;
  delete Form1;
  Form1 = nullptr;
}

}  // namespace konturin::app
