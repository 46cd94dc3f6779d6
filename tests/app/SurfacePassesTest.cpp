// The passes behind the surface's paints: a paint that would repeat the pass on the surface
// reuses its picture, a long pass runs on the worker, and whichever way a paint is served, the
// window shows what that many passes of konturin-render draw.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "MainWindowFixture.h"

namespace {

struct ScriptCase {
  const char* name;
  const char* script;
  const char* box;  // the one error box it shows, if any
};

const ScriptCase kScripts[] = {
    // The first pass starts at (0, 0), every later one where the last line left the point.
    {"StartsWithLineToAndNeverMoves", "Линия к 100, 50\nЛиния к 20, 120\nЛиния к 150, 130\n",
     nullptr},
    // The first pass fills white, every later one red.
    {"ChangesTheFillColourLast",
     "Прямоугольник 10, 10, 100, 80\nЗакрасить 50, 50, ЧЕРНЫЙ\nЦвет_закраски КРАСНЫЙ\n", nullptr},
    // The first pass draws up to the fault, the later ones stop before it without a word.
    {"Faulty", "Окружность 60, 60, 30\nЛиния к 150, 20\nКруг 1, 2, 3\nЛиния 0, 0, 90, 90\n",
     "Неизвестная команда КРУГ 1, 2, 3 (строка 3)"},
    // Settled from the first pass on.
    {"MovesFirst", "Установить 30, 30\nЛиния к 120, 60\nОкружность 80, 80, 20\n", nullptr},
};

enum class Where { AtOnce, OnTheWorker };

using PassesCase = std::tuple<ScriptCase, Where, int>;

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class SurfacePassesTest : public MainWindowTest {
 protected:
  // Repaints as a paint of the window system would, and lets a pass on the worker finish
  // without running the event loop, so that no queued box or repaint comes in between.
  void Repaint() {
    Surface()->repaint();
    State().FinishPendingPass();
  }
};

std::string Name(const PassesCase& c) {
  return std::string(std::get<0>(c).name) +
         (std::get<1>(c) == Where::AtOnce ? "AtOnce" : "OnTheWorker") +
         std::to_string(std::get<2>(c));
}

class PassCountTest : public SurfacePassesTest, public testing::WithParamInterface<PassesCase> {};

TEST_P(PassCountTest, TheWindowShowsWhatKonturinRenderDrawsInAsManyPasses) {
  const auto& [script, where, passes] = GetParam();
  if (where == Where::OnTheWorker) State().RunEveryPassOnWorker();
  SetScript(QString::fromUtf8(script.script));
  for (int i = 0; i < passes; ++i) Repaint();
  EXPECT_EQ(State().Passes(), passes + 1) << "the paint when the window opened, then these";
  EXPECT_EQ(Shown(), Rendered(passes));

  // Then the events: a fault's box comes once, and the repaint after it is one pass more.
  Settle();
  if (script.box == nullptr) {
    EXPECT_TRUE(dialogs_->ErrorBoxes().empty());
    EXPECT_EQ(Shown(), Rendered(passes));
  } else {
    ASSERT_EQ(dialogs_->ErrorTexts(), std::vector<QString>{QString::fromUtf8(script.box)});
    EXPECT_EQ(Shown(), Rendered(passes + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PassCountTest,
                         testing::Combine(testing::ValuesIn(kScripts),
                                          testing::Values(Where::AtOnce, Where::OnTheWorker),
                                          testing::Range(1, 5)),
                         [](const testing::TestParamInfo<PassesCase>& param_info) {
                           return Name(param_info.param);
                         });

// A paint that would start from the inputs and state of the pass on the surface shows its
// picture again; anything that changes what the pass would draw runs it.
TEST_F(SurfacePassesTest, OnlyAPaintThatWouldDrawSomethingElseRunsThePass) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool runs;
  };
  const auto repaint = [&] { Surface()->repaint(); };
  const std::vector<Step> steps = {
      {"an expose", repaint, false},
      {"F5", [&] { Action("RedrawAction")->trigger(); }, false},
      {"a zoom step", [&] { Slider()->setValue(2); }, true},
      // The zoomed pass left the current point elsewhere, where the next pass starts.
      {"the next repaint", repaint, true},
      {"a repaint once that has settled", repaint, false},
      {"a typed character, then F5",
       [&] {
         Memo()->moveCursor(QTextCursor::End);
         QTest::keyClicks(Memo(), "0");
         Action("RedrawAction")->trigger();
       },
       true},
      {"an expose after it", repaint, false},
      {"a resize", [&] { form_->resize(form_->width() + 16, form_->height()); }, true},
  };
  SetScript(QStringLiteral("Установить 30, 30\nЛиния к 120, 60\nОкружность 80, 80, 2"));
  // The first pass moves the current point from where it stood; the second starts and ends there.
  Surface()->repaint();
  Surface()->repaint();
  Settle();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int passes = State().Passes();
    const int run = State().PassesRun();
    step.act();
    Settle();
    EXPECT_GT(State().Passes(), passes) << "every paint draws the script";
    EXPECT_EQ(State().PassesRun() > run, step.runs);
    EXPECT_EQ(Shown(), Rendered());
  }
}

// The box of a faulty line comes once, with its text, when the pass ran on the worker.
TEST_F(SurfacePassesTest, AFaultMetOnTheWorkerIsReportedOnceAfterItsPaint) {
  State().RunEveryPassOnWorker();
  SetScript(QStringLiteral("Окружность 60, 60, 30\n\nЭллипс 1, 2, 3\nЛиния 0, 0, 90, 90"));
  Action("RedrawAction")->trigger();
  EXPECT_TRUE(State().PassPending()) << "the pass was to run on the worker";
  Settle();
  const std::vector<ScriptedDialogs::Call> boxes = dialogs_->ErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Ошибка в команде Эллипс (строка 3)"));
  EXPECT_EQ(State().ErrorLineNum(), 2);
  EXPECT_EQ(State().Passes(), boxes[0].passes_when_shown + 1) << "one repaint after the box";
  EXPECT_EQ(Shown(), Rendered(2));
}

// Dragging the window's edge: paints come faster than the passes, each newer one abandons the
// older pass, and what is finally shown is the pass for the final size.
TEST_F(SurfacePassesTest, ADragOfTheEdgeEndsWithThePictureForTheFinalSize) {
  State().RunEveryPassOnWorker();
  QString script = QStringLiteral("Установить 5, 5\n");
  for (int i = 0; i < 3000; ++i) {
    script += QStringLiteral("Окружность %1, %2, %3\n").arg(i % 700).arg(i % 500).arg(i % 90);
  }
  script += QStringLiteral(
      "Цвет_закраски СИНИЙ\nПрямоугольник 300, 200, 700, 480\n"
      "Закрасить 650, 470, ЧЕРНЫЙ\n");
  SetScript(script);
  Settle();
  const QSize start = form_->size();
  for (int step = 1; step <= 12; ++step) {
    form_->resize(start + QSize(8 * step, 5 * step));
    QApplication::processEvents();
  }
  Settle();
  EXPECT_EQ(Surface()->size(), QSize(543 + 8 * 12, 441 + 5 * 12));
  EXPECT_EQ(Shown(), Rendered());
}

}  // namespace
