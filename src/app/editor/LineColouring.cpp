/*
 * Converts the editor's UTF-16 line to UTF-8 and has the core colour it.
 */
#include "app/editor/LineColouring.h"

#include <string>

#include "app/editor/EditorLines.h"

namespace konturin::app {

LineColouring ColourLine(QStringView line) {
  std::string utf8;
  AppendUtf8(line, utf8);
  return script::ColourLine(utf8);
}

}  // namespace konturin::app
