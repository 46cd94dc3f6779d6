#pragma once

#include <string>

namespace konturin::web {

// What the page shares with the desktop program, each from its one definition: the editor
// palettes, the program's facts, the messages, the help card, the zoom range, and the names of
// the outcomes and piece kinds the core answers with.
std::string TextsJson();

}  // namespace konturin::web
