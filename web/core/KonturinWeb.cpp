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
#include "script/SurfacePass.h"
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
  std::vector<std::uint32_t> rgba;
  CarriedState state;
  std::string error_text;
};

Core& TheCore() {
  static Core core;
  return core;
}

std::string_view Input(std::uint32_t size) {
  const std::string& input = TheCore().input;
  return std::string_view(input).substr(0, size);
}

// 0xFFRRGGBB in memory is B, G, R, A; the page's image data wants R, G, B, A.
void CopyAsRgba(const konturin::raster::Surface& surface, std::vector<std::uint32_t>& rgba) {
  const std::size_t count =
      static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height());
  rgba.resize(count);
  const std::uint32_t* pixels = surface.Bits();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    rgba[i] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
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

EMSCRIPTEN_KEEPALIVE int kw_run_pass(int width, int height, int zoom, std::uint32_t background) {
  Core& core = TheCore();
  if (!core.lines) core.lines.emplace(std::vector<std::string_view>{});
  konturin::script::PassRequest request;
  request.inputs.scale = zoom;
  request.inputs.width = width;
  request.inputs.height = height;
  request.inputs.background = konturin::raster::SwapRedBlue(background);
  request.start = core.state;
  konturin::script::PassReport report =
      konturin::script::RunSurfacePass(request, *core.lines, core.surface);
  core.state = report.end;
  core.error_text = std::move(report.ErrorText);
  CopyAsRgba(core.surface, core.rgba);
  return static_cast<int>(report.outcome);
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* kw_rgba() {
  return reinterpret_cast<const std::uint8_t*>(TheCore().rgba.data());
}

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

EMSCRIPTEN_KEEPALIVE void kw_texts() { TheCore().result = konturin::web::TextsJson(); }

}  // extern "C"
