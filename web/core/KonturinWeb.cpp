#include "KonturinWeb.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "EditorText.h"
#include "JsonWriter.h"
#include "TextsJson.h"
#include "document/ScriptFormat.h"
#include "raster/Surface.h"
#include "script/LineOverlay.h"
#include "script/PixelLines.h"
#include "script/SurfacePass.h"
#include "script/SurfacePointer.h"
#include "script/editor/CompletionRules.h"
#include "script/editor/LineColouring.h"

namespace {

using konturin::script::CarriedState;

static_assert(std::is_trivially_copyable_v<CarriedState>,
              "the state crosses to JavaScript as bytes");

struct Core {
  std::string input;
  std::string result;
  std::string script;
  std::optional<konturin::script::ViewLineSource> lines;
  konturin::raster::Surface surface;
  konturin::script::PixelLines pixel_lines;
  std::vector<std::uint32_t> rgba;
  CarriedState state;
  std::string error_text;
  std::int32_t marks[4] = {};
  // The picture on the page's surface and the record of its lines, for the screen's marks.
  konturin::raster::Surface held_picture;
  konturin::script::PixelLines held_record;
  bool record_held = false;
  konturin::raster::Surface view;
};

Core& TheCore() {
  static Core core;
  return core;
}

std::string_view Input(std::uint32_t size) {
  const std::string& input = TheCore().input;
  return std::string_view(input).substr(0, size);
}

std::size_t PixelCount(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// 0xFFRRGGBB in memory is B, G, R, A; the page's image data is R, G, B, A. The same swap takes
// either to the other.
std::uint32_t SwapRgbaOrder(std::uint32_t p) {
  return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

void CopyAsRgba(const konturin::raster::Surface& surface, std::vector<std::uint32_t>& rgba) {
  const std::size_t count = PixelCount(surface.Width(), surface.Height());
  rgba.resize(count);
  const std::uint32_t* pixels = surface.Bits();
  for (std::size_t i = 0; i < count; ++i) rgba[i] = SwapRgbaOrder(pixels[i]);
}

void KeepMarks(Core& core) {
  const CarriedState& state = core.state;
  core.marks[0] = state.canvas.current.x;
  core.marks[1] = state.canvas.current.y;
  core.marks[2] = static_cast<std::int32_t>(konturin::raster::SwapRedBlue(state.canvas.pen_color));
  core.marks[3] = static_cast<std::int32_t>(konturin::raster::SwapRedBlue(state.FillColor));
}

const char* AsResult(std::string text) {
  std::string& result = TheCore().result;
  result = std::move(text);
  return result.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* kw_input(std::uint32_t size) {
  std::string& input = TheCore().input;
  input.resize(size);
  return input.data();
}

EMSCRIPTEN_KEEPALIVE const char* kw_result() { return TheCore().result.c_str(); }

EMSCRIPTEN_KEEPALIVE std::uint32_t kw_result_size() {
  return static_cast<std::uint32_t>(TheCore().result.size());
}

EMSCRIPTEN_KEEPALIVE void kw_set_script(std::uint32_t size) {
  Core& core = TheCore();
  core.script.assign(Input(size));
  core.lines.emplace(konturin::web::EditorTextLines(core.script));
}

EMSCRIPTEN_KEEPALIVE int kw_run_pass(int width, int height, int zoom, std::uint32_t background,
                                     int upto, int record) {
  Core& core = TheCore();
  if (!core.lines) core.lines.emplace(std::vector<std::string_view>{});
  konturin::script::PassRequest request;
  request.inputs.scale = zoom;
  request.inputs.width = width;
  request.inputs.height = height;
  request.inputs.background = konturin::raster::SwapRedBlue(background);
  request.inputs.upto = upto;
  request.start = core.state;
  konturin::script::PassReport report = konturin::script::RunSurfacePass(
      request, *core.lines, core.surface, nullptr, record != 0 ? &core.pixel_lines : nullptr);
  core.state = report.end;
  core.error_text = std::move(report.ErrorText);
  core.rgba.clear();
  KeepMarks(core);
  return static_cast<int>(report.outcome);
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* kw_rgba() {
  Core& core = TheCore();
  if (core.rgba.empty()) CopyAsRgba(core.surface, core.rgba);
  return reinterpret_cast<const std::uint8_t*>(core.rgba.data());
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* kw_pixel_lines() { return TheCore().pixel_lines.Bits(); }

EMSCRIPTEN_KEEPALIVE const std::int32_t* kw_state_marks() { return TheCore().marks; }

EMSCRIPTEN_KEEPALIVE void kw_fresh_state() { TheCore().state = CarriedState{}; }

EMSCRIPTEN_KEEPALIVE int kw_error_line() { return TheCore().state.ErrorLineNum; }

EMSCRIPTEN_KEEPALIVE const char* kw_error_text() { return TheCore().error_text.c_str(); }

EMSCRIPTEN_KEEPALIVE void kw_forget_error_line() { TheCore().state.ErrorLineNum = -1; }

EMSCRIPTEN_KEEPALIVE std::uint8_t* kw_state() {
  return reinterpret_cast<std::uint8_t*>(&TheCore().state);
}

EMSCRIPTEN_KEEPALIVE std::uint32_t kw_state_size() { return sizeof(CarriedState); }

EMSCRIPTEN_KEEPALIVE void kw_colour_line(std::uint32_t size) {
  const konturin::script::LineColouring colouring = konturin::script::ColourLine(Input(size));
  std::vector<std::int32_t> values;
  values.reserve(2 + 3 * colouring.spans.size());
  values.push_back(colouring.underline_start);
  values.push_back(static_cast<std::int32_t>(colouring.spans.size()));
  for (const konturin::script::ColouredSpan& span : colouring.spans) {
    values.push_back(span.start);
    values.push_back(span.start + span.length);
    values.push_back(static_cast<std::int32_t>(span.kind));
  }
  std::string& result = TheCore().result;
  result.resize(values.size() * sizeof(std::int32_t));
  std::memcpy(result.data(), values.data(), result.size());
}

EMSCRIPTEN_KEEPALIVE void kw_offer_at(std::uint32_t size, int cursor) {
  const konturin::script::CompletionOffer offer = konturin::script::OfferAt(Input(size), cursor);
  konturin::web::JsonWriter json;
  json.BeginObject().Key("start").Number(offer.prefix_start);
  json.Key("words").BeginArray();
  for (const std::string& word : offer.words) json.String(word);
  json.EndArray().EndObject();
  TheCore().result = json.Take();
}

EMSCRIPTEN_KEEPALIVE void kw_file_to_text(std::uint32_t size) {
  std::string& result = TheCore().result;
  result.clear();
  for (const std::string_view line : konturin::document::SplitScriptLines(Input(size))) {
    result.append(line);
    result.push_back('\n');
  }
}

EMSCRIPTEN_KEEPALIVE void kw_text_to_file(std::uint32_t size) {
  TheCore().result =
      konturin::document::JoinScriptLines(konturin::web::EditorTextLines(Input(size)));
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* kw_hold_picture(int width, int height) {
  konturin::raster::Surface& picture = TheCore().held_picture;
  picture.Resize(width, height);
  return reinterpret_cast<std::uint8_t*>(picture.Bits());
}

EMSCRIPTEN_KEEPALIVE std::uint32_t* kw_hold_record(int width, int height) {
  Core& core = TheCore();
  core.record_held = true;
  return core.held_record.Start(width, height).Bits();
}

EMSCRIPTEN_KEEPALIVE void kw_forget_record() { TheCore().record_held = false; }

EMSCRIPTEN_KEEPALIVE int kw_line_at(int x, int y) {
  const Core& core = TheCore();
  return core.record_held ? core.held_record.LineAt(x, y) : 0;
}

EMSCRIPTEN_KEEPALIVE void kw_compose_view(int line, std::uint32_t face, int cross, int cross_x,
                                          int cross_y) {
  Core& core = TheCore();
  // The held bytes are R, G, B, A, so as pixels they read 0xFFBBGGRR, red and blue the other
  // way round from a surface's. The marks work channel by channel and leave the top byte alone:
  // given the face the other way round too (0xRRGGBB read as a canvas colour), they draw on the
  // page's bytes as they are, with no swap there and back.
  if (line > 0) {
    const konturin::script::PixelLines none;
    konturin::script::FadeAllButLine(core.held_picture, core.record_held ? core.held_record : none,
                                     line, konturin::raster::ToPixel(face), core.view);
  } else {
    core.view = core.held_picture;
  }
  if (cross != 0) konturin::script::MarkPoint(core.view, {cross_x, cross_y});
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* kw_view() {
  return reinterpret_cast<const std::uint8_t*>(TheCore().view.Bits());
}

EMSCRIPTEN_KEEPALIVE const char* kw_coordinates_text(int x_pixel, int y_pixel, int zoom, int line) {
  return AsResult(konturin::script::CoordinatesText(x_pixel, y_pixel, zoom, line));
}

EMSCRIPTEN_KEEPALIVE const char* kw_coordinates_insertion(int x_pixel, int y_pixel, int zoom) {
  return AsResult(konturin::script::CoordinatesInsertion(x_pixel, y_pixel, zoom));
}

EMSCRIPTEN_KEEPALIVE void kw_texts() { TheCore().result = konturin::web::TextsJson(); }

}  // extern "C"
