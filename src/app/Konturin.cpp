#include <QApplication>
#include <QTimer>

#include "app/window/Startup.h"
#include "app/window/umain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  konturin::app::ConfigureApplication(app);
  konturin::app::CreateWindows();
  Form1->show();
  // Once the window is up, so that the question stands over it.
  QTimer::singleShot(0, Form1, [] { Form1->OfferRecoveredDocuments(); });
  const int code = QApplication::exec();
  konturin::app::DestroyWindows();
  return code;
}
