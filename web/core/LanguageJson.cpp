/*
 * Builds one JSON object as text by appending to a single string that each helper takes by
 * reference. LanguageJson writes the outer object's keys and punctuation itself, and the helpers
 * append the values between them: the command table, the colour words and the two palettes.
 * Nothing tracks nesting here, so the order of the calls is the order of the text, and commas and
 * braces are placed by hand.
 */
#include "LanguageJson.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "ProjectFacts.h"
#include "script/EditorPalette.h"
#include "script/Language.h"
#include "script/Messages.h"

namespace konturin::web {
namespace {

void AppendString(std::string& json, std::string_view text) {
  json += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  json += '"';
}

// Writes one member, with a comma after it unless `last` is set, since JSON allows none before the
// closing brace. The mask keeps six digits, so '#', the digits and the NUL fill the eight bytes
// exactly: 0x0000FF gives "#0000FF".
void AppendColour(std::string& json, std::string_view name, std::uint32_t rgb, bool last) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  AppendString(json, name);
  json += ':';
  AppendString(json, hex);
  if (!last) json += ',';
}

void AppendPalette(std::string& json, const script::EditorPalette& palette) {
  json += '{';
  AppendColour(json, "keyword", palette.keyword, false);
  AppendColour(json, "colorWord", palette.color_word, false);
  AppendColour(json, "number", palette.number, false);
  AppendColour(json, "comma", palette.comma, false);
  AppendColour(json, "comment", palette.comment, false);
  AppendColour(json, "fault", palette.fault, true);
  json += '}';
}

void AppendCommands(std::string& json) {
  json += '[';
  bool first = true;
  for (const script::Command& command : script::Commands()) {
    if (!first) json += ',';
    first = false;
    json += "{\"keyword\":";
    AppendString(json, command.keyword);
    json += ",\"secondWord\":";
    AppendString(json, command.second_word);
    json += ",\"name\":";
    AppendString(json, command.name);
    json += ",\"arguments\":\"";
    // One letter an argument, in the command's order: two non-colour arguments and then a colour
    // give "IIC", no arguments an empty string. The quotes around them come from the literals
    // before and after the loop.
    for (const script::ArgumentKind kind : command.arguments) {
      json += kind == script::ArgumentKind::Color ? 'C' : 'I';
    }
    json += "\",\"draws\":";
    json += command.handler != nullptr ? "true" : "false";
    json += '}';
  }
  json += ']';
}

void AppendColorWords(std::string& json) {
  json += '[';
  bool first = true;
  for (const script::ColorWord& word : script::ColorWords()) {
    if (!first) json += ',';
    first = false;
    AppendString(json, word.word);
  }
  json += ']';
}

}  // namespace

std::string LanguageJson() {
  std::string json = "{\"commands\":";
  AppendCommands(json);
  json += ",\"colorWords\":";
  AppendColorWords(json);
  json += ",\"palette\":{\"light\":";
  AppendPalette(json, script::kPaletteOnLight);
  json += ",\"dark\":";
  AppendPalette(json, script::kPaletteOnDark);
  // The leading brace closes the palette object, so the tint is a member of the outer one.
  json += "},\"faultLineTint\":";
  char tint[8];
  std::snprintf(tint, sizeof tint, "#%06X", static_cast<unsigned>(script::kFaultLineTint));
  AppendString(json, tint);
  json += ",\"facts\":{\"productName\":";
  AppendString(json, facts::kProductName);
  json += ",\"shortVersion\":";
  AppendString(json, facts::kShortVersion);
  json += ",\"author\":";
  AppendString(json, facts::kAuthor);
  json += ",\"copyrightYears\":";
  AppendString(json, facts::kCopyrightYears);
  json += ",\"homepage\":";
  AppendString(json, facts::kHomepage);
  json += "},\"messages\":{\"unknownError\":";
  AppendString(json, script::kUnknownError);
  json += "}}";
  return json;
}

}  // namespace konturin::web
