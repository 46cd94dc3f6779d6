#pragma once

#include <string>

namespace konturin::web {

// What the page's editor and windows read from the one definition of each: the commands and
// colour words of the interpreter's tables, the editor palettes and the program's facts.
std::string LanguageJson();

}  // namespace konturin::web
