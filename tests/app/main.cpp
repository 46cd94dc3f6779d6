#include <gtest/gtest.h>

#include <QApplication>

#include "app/Startup.h"

int main(int argc, char** argv) {
  // Test discovery runs this program at build time, where no display is set.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  konturin::app::ConfigureApplication(app);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
