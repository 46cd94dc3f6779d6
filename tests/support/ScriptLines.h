#pragma once

// Script lines that several suites hold the interpreter against: every line of the examples,
// and lines that fail, or nearly do, in every way a command can. Needs KONTURIN_EXAMPLES_DIR,
// which tests/CMakeLists.txt defines for every test program.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace konturin::testing {

// Each line of every script in examples/, without its line break.
inline std::vector<std::string> ExampleLines() {
  std::vector<std::string> lines;
  for (const auto& entry : std::filesystem::directory_iterator(KONTURIN_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::string line;
    while (std::getline(file, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  return lines;
}

inline constexpr std::string_view kFaultyAndOddLines[] = {
    "Установить", "Установить ", "Установить 1", "Установить 1,", "Установить 1, 2,",
    "Установить 1, 2, ", "Установить 1,,2", "Установить -, 2", "Установить 2147483648, 0",
    "Установить -2147483648, 0", "Установить $FFFFFFFF, 0", "Установить $123456789, 0",
    "Установить 1E3, 0", "Установить &8, 0", "Установить %2, 0", "Установить 0x, 0", "Линия",
    "Линия к", "Линия к 1", "Линияк1,2", "Линия К1,2,3,4", "Линия 1,2,3,4,", "Цвет_рисования",
    "Цвет_рисования ЧЕРНЫЙ ", "Цвет_рисования \tЧЕРНЫЙ", "Цвет_рисования КРАСНЫЙ, СИНИЙ",
    "Цвет_закраски розовый", "Закрасить 1, 2", "Закрасить 1, 2, 3", "Закрасить 1, 2, белый,",
    "Закрасить 1, 2, белый, ", "///", "//x", "/", "/ /", "прямоугольник 1,2,3,4",
    "ПРЯМОУГОЛЬНИКИ 1,2,3,4", "Окружность 1.5, 2, 3", "Окружность 😀, 2, 3", "\xff\xfe",
    // A NUL byte is a character like any other.
    std::string_view("Установить 1,\0 2", 26)};

}  // namespace konturin::testing
