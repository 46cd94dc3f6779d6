/*
 * Checks which canvas calls a drawing script produces. Each case sets a zoom, runs its Russian
 * command lines through PassRunner and compares the recorded calls, as text, with the expected
 * list. One group of cases varies spelling, spacing and number notation, the other the zoom and
 * its overflow. A last test pins down how fractional products are rounded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PassRunner.h"
#include "script/DrawingPass.h"

namespace konturin::script {
namespace {

using ::testing::ElementsAreArray;
using testing::PassRunner;

// The lines of a case run in one pass, so an earlier line can set up state for a later one, as a
// fill colour does for the fill that follows.
struct CallsCase {
  double scale;
  std::vector<std::string_view> lines;
  std::vector<std::string> calls;  // after the pen reset
};

// Only the last line is printed, so a case needs at least one.
void PrintTo(const CallsCase& c, std::ostream* os) {
  *os << "zoom " << c.scale << ": \"" << c.lines.back() << '"';
}

class CommandCallsTest : public ::testing::TestWithParam<CallsCase> {};

TEST_P(CommandCallsTest, CallsTheCanvasWithScaledValues) {
  PassRunner runner;
  // The zoom must be set before Run. Overflow cases wrap: 300000000 at zoom 10 is 3000000000,
  // which less 2^32 is -1294967296.
  runner.pass.Scale = GetParam().scale;
  EXPECT_EQ(runner.Run(GetParam().lines), PassOutcome::Completed) << runner.pass.ErrorText;
  // Order and number of calls must match exactly; an empty list demands that nothing was called.
  EXPECT_THAT(runner.Drawn(), ElementsAreArray(GetParam().calls));
}

// Letter case, tabs, missing spaces and a trailing comma make no difference to the calls. In
// numbers '$' marks hexadecimal and '%' binary, so $A is 10 and -%11 is -3. Expected colours are
// written blue, green, red: red is 0000FF. Setting the fill colour alone calls nothing; it reaches
// the canvas as SetBrushColor just before FloodFill, and is white if no line chose one.
INSTANTIATE_TEST_SUITE_P(
    Recognition, CommandCallsTest,
    ::testing::Values(
        CallsCase{1, {"Установить 10, 20"}, {"MoveTo(10,20)"}},
        CallsCase{1, {"Установить10,20"}, {"MoveTo(10,20)"}},
        CallsCase{1, {"   уСТАНОВИТЬ  10,  20"}, {"MoveTo(10,20)"}},
        CallsCase{1, {"Установить\t10,\t20"}, {"MoveTo(10,20)"}},
        CallsCase{1, {"Установить $A, -%11,"}, {"MoveTo(10,-3)"}},
        CallsCase{1, {"Линия к 5, 5"}, {"LineTo(5,5)"}},
        CallsCase{1, {"Линия К 5, 5"}, {"LineTo(5,5)"}},
        CallsCase{1, {"Линияк5,5"}, {"LineTo(5,5)"}},
        CallsCase{1, {"ЛиНиЯ   к   5, 5"}, {"LineTo(5,5)"}},
        CallsCase{1, {"Линия 0, 0, 100, 0"}, {"Line(0,0,100,0)"}},
        CallsCase{1, {"линия0,0,100,0,"}, {"Line(0,0,100,0)"}},
        CallsCase{
            1, {"Окружность 100, 100, 50"}, {"SetBrushStyle(Clear)", "EllipseC(100,100,50,50)"}},
        CallsCase{
            1, {"Окружность 100, 100, -50"}, {"SetBrushStyle(Clear)", "EllipseC(100,100,-50,-50)"}},
        CallsCase{1, {"Эллипс 1, 2, 3, 4"}, {"SetBrushStyle(Clear)", "Ellipse(1,2,3,4)"}},
        CallsCase{1,
                  {"Прямоугольник 150, 150, 50, 50"},
                  {"SetBrushStyle(Clear)", "Rectangle(150,150,50,50)"}},
        CallsCase{1, {"Цвет_рисования красный"}, {"SetPenColor(0000FF)"}},
        CallsCase{1, {"Цвет_рисования Чёрный"}, {"SetPenColor(000000)"}},
        CallsCase{1, {"цвет_рисования   голубой,"}, {"SetPenColor(FFFF00)"}},
        CallsCase{1, {"Цвет_закраски синий"}, {}},
        CallsCase{
            1, {"Закрасить 10, 20, черный"}, {"SetBrushColor(FFFFFF)", "FloodFill(10,20,000000)"}},
        CallsCase{1,
                  {"Цвет_закраски жёлтый", "Закрасить 1, 2, розовый"},
                  {"SetBrushColor(00FFFF)", "FloodFill(1,2,FF00FF)"}},
        CallsCase{1,
                  {"Линия 0, 0, 100, 0", "Линия к 100, 100"},
                  {"Line(0,0,100,0)", "LineTo(100,100)"}}));

// At zoom 10, 300000000 and $7FFFFFFF leave the 32-bit range and keep their low 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Scaling, CommandCallsTest,
    ::testing::Values(
        CallsCase{2, {"Установить 10, 20", "Линия к 30, 40"}, {"MoveTo(20,40)", "LineTo(60,80)"}},
        CallsCase{2, {"Линия -1, 2, -3, 4"}, {"Line(-2,4,-6,8)"}},
        CallsCase{
            2, {"Окружность 100, 100, 50"}, {"SetBrushStyle(Clear)", "EllipseC(200,200,100,100)"}},
        CallsCase{3, {"Эллипс 1, 2, 3, 4"}, {"SetBrushStyle(Clear)", "Ellipse(3,6,9,12)"}},
        CallsCase{
            4, {"Прямоугольник 1, 2, 3, 4"}, {"SetBrushStyle(Clear)", "Rectangle(4,8,12,16)"}},
        CallsCase{
            5, {"Закрасить 7, 8, белый"}, {"SetBrushColor(FFFFFF)", "FloodFill(35,40,FFFFFF)"}},
        CallsCase{10, {"Установить 214748364, -214748364"}, {"MoveTo(2147483640,-2147483640)"}},
        CallsCase{10, {"Установить 300000000, -300000000"}, {"MoveTo(-1294967296,1294967296)"}},
        CallsCase{10, {"Линия к $7FFFFFFF, $80000000"}, {"LineTo(-10,0)"}},
        CallsCase{10,
                  {"Окружность 0, 0, 2147483647"},
                  {"SetBrushStyle(Clear)", "EllipseC(0,0,-10,-10)"}}));

// Products that fall halfway go to the even neighbour: 0.5 becomes 0, 1.5 becomes 2, 2.5 becomes 2
// and -2.5 becomes -2. Rounding away from zero would give 1, 2, 3 and -3, so the values 1, 5 and
// -5 tell the two rules apart.
TEST(ScaledTest, RoundsHalfwayProductsToEven) {
  // The window only sets whole zoom factors; a fractional one shows the rounding rule.
  PassRunner runner;
  runner.pass.Scale = 0.5;
  runner.Run({"Установить 1, 3", "Установить 5, -5"});
  EXPECT_THAT(runner.Drawn(), ::testing::ElementsAre("MoveTo(0,2)", "MoveTo(2,-2)"));
}

}  // namespace
}  // namespace konturin::script
