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

// No client listens here, so the words wait for the first question; asked only after several
// pictures came and went, they tell the last one exactly, a fault and where a line began too.
TEST_F(SurfaceDescriptionTest, AskedOnlyAfterSeveralPassesTellsTheLastPictureExactly) {
  ASSERT_FALSE(QAccessible::isActive());
  SetScript(QStringLiteral("Окружность 60, 60, 30\n"));
  Redraw();
  SetScript(QStringLiteral("Линия к 150, 20\nПрямоугольник 10, 10, 40, 40\nЭллипс 1, 2\n"));
  Redraw();
  Redraw();
  const QString told = Description();
  EXPECT_EQ(told, QStringLiteral("Строка 1: линия от текущей точки 150, 20 до 150, 20, чёрная.\n"
                                 "Строка 2: прямоугольник с углами 10, 10 и 40, 40, чёрный.\n"
                                 "Строка 3: рисование остановлено перед этой строкой, в ней "
                                 "ошибка."));
  // Asked again with no pass between, it says the same.
  EXPECT_EQ(Description(), told);
}

// While a client listens, the words come with each pass, and say what they say when asked.
TEST_F(SurfaceDescriptionTest, WhileAClientListensTheWordsComeWithEachPassAndSayTheSame) {
  QAccessible::setActive(true);
  SetScript(QStringLiteral("Окружность 60, 60, 30\nЛиния к 150, 20\n"));
  Redraw();
  const QString first = Description();
  Redraw();
  const QString second = Description();
  QAccessible::setActive(false);
  EXPECT_EQ(first, QStringLiteral("Строка 1: окружность, центр 60, 60, радиус 30, чёрная.\n"
                                  "Строка 2: линия от текущей точки 0, 0 до 150, 20, чёрная."));
  EXPECT_EQ(second, QStringLiteral("Строка 1: окружность, центр 60, 60, радиус 30, чёрная.\n"
                                   "Строка 2: линия от текущей точки 150, 20 до 150, 20, чёрная."));
}

}  // namespace
