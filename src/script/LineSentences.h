#pragma once

#include <cstdint>
#include <string>

#include "script/Arguments.h"
#include "script/DrawnLines.h"

namespace konturin::script {

// How every sentence about one line begins: "Строка 7: ".
std::string LineLabel(std::int64_t line);

// The sentence of a line that drew: "Строка 3: окружность, центр 200, 270, радиус 30, чёрная."
// `written` holds the line's arguments as the script wrote them. A line from the current point
// says where it began in the script's coordinates at `zoom`, as the pointer's label would.
std::string DrawnLineSentence(const DrawnLine& drawn, const CommandArguments& written, int zoom);

}  // namespace konturin::script
