#pragma once

#include <string_view>

namespace konturin::document {

// What the front ends tell the user of a file that could not be read or written; the file's
// name follows. Plain text, so the page's core can hand it on too.
inline constexpr std::string_view kReadFailed = "Не удается считать данные из файла ";
inline constexpr std::string_view kWriteFailed = "Не удается записать данные в файл ";

}  // namespace konturin::document
