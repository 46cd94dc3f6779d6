// The drawing surface as a screen reader meets it: its accessible description tells the
// picture on it in words, the picture of the pass that is shown, after every pass.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>

#include "MainWindowFixture.h"

namespace {

class SurfaceDescriptionTest : public MainWindowTest {
 protected:
  QString Description() const {
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(Surface());
    return surface != nullptr ? surface->text(QAccessible::Description) : QStringLiteral("<none>");
  }

  void Redraw() {
    Action("RedrawAction")->trigger();
    Settle();
  }
};

TEST_F(SurfaceDescriptionTest, TellsThePictureOfEachPassThatIsShown) {
  SetScript(QStringLiteral("Окружность 60, 60, 30\nЛиния к 150, 20\n"));
  Redraw();
  // The first pass starts at the corner, the next one where it ended.
  EXPECT_EQ(Description(),
            QStringLiteral("Строка 1: окружность, центр 60, 60, радиус 30, чёрная.\n"
                           "Строка 2: линия от текущей точки 0, 0 до 150, 20, чёрная."));
  Redraw();
  EXPECT_EQ(Description(),
            QStringLiteral("Строка 1: окружность, центр 60, 60, радиус 30, чёрная.\n"
                           "Строка 2: линия от текущей точки 150, 20 до 150, 20, чёрная."));

  SetScript(QStringLiteral("// nothing yet\n"));
  Redraw();
  EXPECT_EQ(Description(), QStringLiteral("Ничего не нарисовано."));
}

TEST_F(SurfaceDescriptionTest, InStepModeTellsTheStepAndAfterItThePictureAgain) {
  SetScript(QStringLiteral("Окружность 60, 60, 30\nПрямоугольник 10, 10, 40, 40\n"));
  Redraw();
  const QString whole = Description();
  Memo()->setTextCursor(QTextCursor(Memo()->document()->findBlockByNumber(0)));
  Action("StepAction")->trigger();
  Settle();
  EXPECT_EQ(Description(),
            QStringLiteral("Строка 1: окружность, центр 60, 60, радиус 30, чёрная."));
  Action("StepAction")->trigger();
  Settle();
  EXPECT_EQ(Description(), whole);
}

}  // namespace
