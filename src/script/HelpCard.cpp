/*
 * Keeps the help card as a fixed table and gives it out as a view of that table, valid for the
 * whole run, or as a newly joined string.
 */
#include "script/HelpCard.h"

#include <cstddef>
#include <iterator>

namespace konturin::script {
namespace {

constexpr std::string_view kHelpCard[] = {
    "Команды:",
    "",
    "Установить X, Y",
    "Линия к X1, Y1",
    "Линия X1, Y1, X2, Y2",
    "Окружность X, Y, R",
    "Эллипс X1, Y1, X2, Y2",
    "Прямоугольник X1, Y1, X2, Y2",
    "Цвет_рисования ЦВЕТ",
    "Цвет_закраски ЦВЕТ",
    "Закрасить X, Y, ЦВЕТ ГРАНИЦЫ",
    "//",
    "",
    "Цвета:",
    "",
    "ЧЕРНЫЙ",
    "КРАСНЫЙ",
    "ЗЕЛЕНЫЙ",
    "ЖЕЛТЫЙ",
    "СИНИЙ",
    "МАЛИНОВЫЙ",
    "ГОЛУБОЙ",
    "БЕЛЫЙ",
};

}  // namespace

std::span<const std::string_view> HelpCardLines() { return kHelpCard; }

std::string HelpCardText() {
  std::string text(kHelpCard[0]);
  // The break goes before each later entry, so none trails; empty entries become blank lines.
  for (std::size_t i = 1; i < std::size(kHelpCard); ++i) (text += '\n') += kHelpCard[i];
  return text;
}

}  // namespace konturin::script
