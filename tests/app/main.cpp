#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/window/Startup.h"

int main(int argc, char** argv) {
  // Test discovery runs this program at build time, where no display is set.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows keep recovery copies under the user's data folder: tests keep theirs apart, so
  // they neither litter the real one nor find what a real window left there.
  QTemporaryDir data_home;
  qputenv("XDG_DATA_HOME", data_home.path().toLocal8Bit());
  QApplication app(argc, argv);
  konturin::app::ConfigureApplication(app);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
