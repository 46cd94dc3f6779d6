/*
 * Gathers constants and tables of the program into one JSON object through a single JsonWriter,
 * which places the commas. TextsJson opens the outer object, writes a key and then calls the
 * helper that writes its value, so each such helper must write exactly one complete value. Colour
 * is the exception: it writes a key and a value together, and so needs an object already open. The
 * text is taken out once the outer object is closed.
 */
#include "TextsJson.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "JsonWriter.h"
#include "PieceKindNames.h"
#include "ProjectFacts.h"
#include "document/FileMessages.h"
#include "script/DifferenceLegend.h"
#include "script/DrawingPass.h"
#include "script/EditorPalette.h"
#include "script/HelpCard.h"
#include "script/Messages.h"
#include "script/Scaling.h"
#include "script/Sheet.h"
#include "script/SurfaceGrid.h"

namespace konturin::web {
namespace {

// The mask drops the top byte, so a pixel with its alpha set still gives six digits: 0xFF102030
// becomes "#102030". With '#' and the NUL that fills the eight bytes exactly.
void Colour(JsonWriter& json, std::string_view name, std::uint32_t rgb) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  json.Key(name).String(hex);
}

void Palette(JsonWriter& json, const script::EditorPalette& palette) {
  using script::PieceKind;
  json.BeginObject();
  Colour(json, NameOf(PieceKind::Keyword), palette.keyword);
  Colour(json, NameOf(PieceKind::ColorWord), palette.color_word);
  Colour(json, NameOf(PieceKind::Number), palette.number);
  Colour(json, NameOf(PieceKind::Comma), palette.comma);
  Colour(json, NameOf(PieceKind::Comment), palette.comment);
  // Not a piece kind, so it has no row in kPieceKindNames and its key is spelled out here.
  Colour(json, "fault", palette.fault);
  json.EndObject();
}

void Facts(JsonWriter& json) {
  json.BeginObject();
  json.Key("productName").String(facts::kProductName);
  json.Key("shortVersion").String(facts::kShortVersion);
  json.Key("author").String(facts::kAuthor);
  json.Key("copyrightYears").String(facts::kCopyrightYears);
  json.Key("homepage").String(facts::kHomepage);
  json.EndObject();
}

void Messages(JsonWriter& json) {
  json.BeginObject();
  json.Key("unknownError").String(script::kUnknownError);
  json.Key("readFailed").String(document::kReadFailed);
  json.Key("writeFailed").String(document::kWriteFailed);
  json.EndObject();
}

void Outcomes(JsonWriter& json) {
  using script::PassOutcome;
  json.BeginObject();
  // The number is the same cast kw_run_pass returns, so the page can compare a pass's result with
  // these by name. The names are written by hand: a renamed enumerator does not change its key.
  const auto outcome = [&json](std::string_view name, PassOutcome value) {
    json.Key(name).Number(static_cast<int>(value));
  };
  outcome("Completed", PassOutcome::Completed);
  outcome("StoppedAtRemembered", PassOutcome::StoppedAtRemembered);
  outcome("Faulted", PassOutcome::Faulted);
  outcome("Abandoned", PassOutcome::Abandoned);
  json.EndObject();
}

// How the grid's numbers are written, as the desktop window writes them.
void GridLabelStyle(JsonWriter& json) {
  json.BeginObject();
  Colour(json, "ink", script::kGridLabelInk);
  Colour(json, "box", script::kGridLabelBox);
  json.Key("pixels").Number(script::kGridLabelPixels);
  json.Key("padding").Number(script::kGridLabelPadding);
  json.Key("gap").Number(script::kGridLabelGap);
  json.EndObject();
}

// The differences' colours and what they mean, in the order the legend shows them.
void Legend(JsonWriter& json) {
  json.BeginArray();
  // An array rather than an object keyed by mark, so that the order of the entries is part of the
  // data.
  for (const script::LegendEntry& entry : script::kDifferenceLegend) {
    json.BeginObject().Key("mark").String(entry.mark);
    // Colour expects red in the high byte of the three, and ToPixel brings the canvas colour into
    // that order; its top byte then falls to the mask.
    Colour(json, "colour", raster::ToPixel(entry.colour));
    json.Key("meaning").String(entry.meaning);
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

std::string TextsJson() {
  JsonWriter json;
  json.BeginObject();
  json.Key("palette").BeginObject();
  // The key waits for its value, which the Palette call supplies; nothing may be written between
  // the two.
  json.Key("light");
  Palette(json, script::kPaletteOnLight);
  json.Key("dark");
  Palette(json, script::kPaletteOnDark);
  json.EndObject();
  Colour(json, "faultLineTint", script::kFaultLineTint);
  Colour(json, "faultLineTintOnDark", script::kFaultLineTintOnDark);
  json.Key("facts");
  Facts(json);
  json.Key("messages");
  Messages(json);
  json.Key("helpCard").String(script::HelpCardText());
  json.Key("zoom").BeginObject();
  json.Key("min").Number(script::kMinZoom);
  json.Key("max").Number(script::kMaxZoom);
  json.EndObject();
  json.Key("sheet").BeginObject();
  json.Key("width").Number(script::kSheetWidth);
  json.Key("height").Number(script::kSheetHeight);
  json.EndObject();
  json.Key("gridLabel");
  GridLabelStyle(json);
  json.Key("outcomes");
  Outcomes(json);
  json.Key("differenceLegend");
  Legend(json);
  // Indexed by the kind's number, as the core answers with it.
  json.Key("pieceKinds").BeginArray();
  // The static_assert beside the table holds each row to its kind's number, so the plain table
  // order serves as the index: Keyword, the first row, is element 0.
  for (const PieceKindName& row : kPieceKindNames) json.String(row.name);
  json.EndArray();
  json.EndObject();
  return json.Take();
}

}  // namespace konturin::web
