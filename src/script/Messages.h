#pragma once

#include <string_view>

namespace konturin::script {

// The texts of a faulty line's message, as the user reads them; the pass adds the line number.
inline constexpr std::string_view kCommandFault = "Ошибка в команде ";       // + the command's name
inline constexpr std::string_view kUnknownCommand = "Неизвестная команда ";  // + the line
inline constexpr std::string_view kUnknownError = "Неизвестная ошибка";
inline constexpr std::string_view kLineNumberOpen = " (строка ";
inline constexpr std::string_view kLineNumberClose = ")";

}  // namespace konturin::script
