#include "script/ColorNames.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "raster/Color.h"
#include "script/Language.h"
#include "script/editor/WordCase.h"

namespace konturin::script {
namespace {

// Print often leaves ё out, and some colours the script spells only so. The sentences put it
// back, as a learner reads the word in a book and as speech should say it.
struct Respelling {
  std::string_view without;
  std::string_view with;
};
constexpr Respelling kYoLeftOut[] = {{"зеленый", "зелёный"}};

bool HasYo(std::string_view word) { return word.find("Ё") != std::string_view::npos; }

// The colour's word as the colour table spells it: where a colour has several words, the one
// with Ё (ЧЁРНЫЙ rather than ЧЕРНЫЙ), else the first (МАЛИНОВЫЙ rather than РОЗОВЫЙ).
std::string_view TableWord(raster::TGraphicsColor color) {
  std::string_view chosen;
  for (const ColorWord& word : ColorWords()) {
    if (word.color != color) continue;
    if (chosen.empty() || (!HasYo(chosen) && HasYo(word.word))) chosen = word.word;
  }
  return chosen;
}

std::string MasculineName(std::string_view table_word) {
  std::string name = InCase(table_word, LetterCase::Lower);
  for (const Respelling& respelling : kYoLeftOut) {
    if (name == respelling.without) name = respelling.with;
  }
  return name;
}

// Every colour word is an adjective in the masculine nominative; its ending gives its other
// forms. (A stem in г, к or х would take "ая" after "ий"; no colour word has one.)
struct Endings {
  std::string_view masculine;
  std::string_view feminine;
  std::string_view instrumental;
  std::string_view feminine_genitive;
};
constexpr Endings kEndings[] = {
    {"ый", "ая", "ым", "ой"},  // чёрный: чёрная, чёрным, чёрной
    {"ой", "ая", "ым", "ой"},  // голубой: голубая, голубым, голубой
    {"ий", "яя", "им", "ей"},  // синий: синяя, синим, синей
};

constexpr std::string_view kBorder = "границы";

std::string Declined(const std::string& masculine, ColorRole role) {
  for (const Endings& endings : kEndings) {
    if (!masculine.ends_with(endings.masculine)) continue;
    const std::string stem = masculine.substr(0, masculine.size() - endings.masculine.size());
    switch (role) {
      case ColorRole::FeminineFigure:
        return stem + std::string(endings.feminine);
      case ColorRole::MasculineFigure:
        return masculine;
      case ColorRole::FillWith:
        return stem + std::string(endings.instrumental);
      case ColorRole::UpToBorder:
        return stem + std::string(endings.feminine_genitive) + " " + std::string(kBorder);
    }
  }
  return masculine;
}

// "цвета #123456": a genitive phrase, which fits after a noun of either gender.
std::string CodePhrase(raster::TGraphicsColor color, ColorRole role) {
  char code[16];
  std::snprintf(code, sizeof code, "#%06X", static_cast<unsigned>(raster::SwapRedBlue(color)));
  switch (role) {
    case ColorRole::FillWith:
      return std::string("цветом ") + code;
    case ColorRole::UpToBorder:
      return std::string(kBorder) + " цвета " + code;
    case ColorRole::FeminineFigure:
    case ColorRole::MasculineFigure:
      break;
  }
  return std::string("цвета ") + code;
}

}  // namespace

std::string ColorPhrase(raster::TGraphicsColor color, ColorRole role) {
  const std::string_view word = TableWord(color);
  if (word.empty()) return CodePhrase(color, role);
  return Declined(MasculineName(word), role);
}

}  // namespace konturin::script
