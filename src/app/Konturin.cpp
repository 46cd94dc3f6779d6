#include <QApplication>

#include "app/Startup.h"
#include "app/umain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  konturin::app::ConfigureApplication(app);
  konturin::app::CreateWindows();
  Form1->show();
  const int code = QApplication::exec();
  konturin::app::DestroyWindows();
  return code;
}
