/*
 * Joins the sentences with line breaks between them only; no sentences give an empty text.
 */
#include "script/TextAlternative.h"

#include <string>

namespace konturin::script {

std::string TextAlternative::Text() const {
  std::string text;
  for (const std::string& sentence : sentences) {
    if (!text.empty()) text += '\n';
    text += sentence;
  }
  return text;
}

}  // namespace konturin::script
