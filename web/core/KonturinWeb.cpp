#include "KonturinWeb.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "EditorText.h"
#include "JsonWriter.h"
#include "TextsJson.h"
#include "document/ScriptFormat.h"
#include "document/TaskFile.h"
#include "raster/DifferencePicture.h"
#include "raster/OverBackground.h"
#include "raster/Surface.h"
#include "script/FaultHint.h"
#include "script/LessonOverlay.h"
#include "script/LineOverlay.h"
#include "script/MatchText.h"
#include "script/PixelLines.h"
#include "script/SurfaceGrid.h"
#include "script/SurfacePass.h"
#include "script/SurfacePointer.h"
#include "script/TextAlternative.h"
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
  konturin::script::TextAlternative text_alternative;
  std::vector<std::uint32_t> rgba;
  CarriedState state;
  std::string error_text;
  std::int32_t marks[4] = {};
  // The picture on the page's surface and the record of its lines, for the screen's marks.
  konturin::raster::Surface held_picture;
  konturin::script::PixelLines held_record;
  bool record_held = false;
  konturin::raster::Surface view;
  // The target a learner draws towards, in the held picture's byte order and as a surface's,
  // for the marks of the difference view, which are colours and not channel by channel.
  konturin::raster::Surface target;
  konturin::raster::Surface target_pixels;
  bool target_held = false;
  // The held picture as a surface's pixels, copied once for each picture held.
  konturin::raster::Surface held_pixels;
  bool held_pixels_known = false;
  konturin::raster::Surface difference;
  // The held target's parts on the background they were found on, found again only for
  // another target or background.
  konturin::raster::PictureParts target_parts;
  std::uint32_t target_parts_background = 0;
  bool target_parts_known = false;
  // The label's match for the held picture and target on the background it was asked for: the
  // label asks again at every move of the pointer.
  std::optional<std::string> match_text;
  std::uint32_t match_background = 0;
};

// The bits the page sets in kw_compose_view's `layers`.
enum ViewLayer : int { kGridLayer = 1, kTargetLayer = 2, kDifferenceLayer = 4 };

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

// Either surface's pixels with red and blue the other way round.
void CopySwapped(const konturin::raster::Surface& from, konturin::raster::Surface& to) {
  to.Resize(from.Width(), from.Height());
  const std::size_t count = PixelCount(from.Width(), from.Height());
  const std::uint32_t* in = from.Bits();
  std::uint32_t* out = to.Bits();
  for (std::size_t i = 0; i < count; ++i) out[i] = SwapRgbaOrder(in[i]);
}

const konturin::raster::Surface& HeldPixels(Core& core) {
  if (!core.held_pixels_known) {
    CopySwapped(core.held_picture, core.held_pixels);
    core.held_pixels_known = true;
  }
  return core.held_pixels;
}

// `background` as a surface's colour (0x00BBGGRR), as the parts are found on target_pixels.
const konturin::raster::PictureParts& TargetParts(Core& core, std::uint32_t background) {
  if (!core.target_parts_known || core.target_parts_background != background) {
    core.target_parts = konturin::raster::PictureParts(core.target_pixels, background);
    core.target_parts_background = background;
    core.target_parts_known = true;
  }
  return core.target_parts;
}

// The held picture's differences from the target, drawn on the held picture's bytes.
void ComposeDifference(Core& core, std::uint32_t face) {
  const std::uint32_t background = konturin::raster::SwapRedBlue(face);
  konturin::raster::DrawDifference(HeldPixels(core), core.target_pixels, background,
                                   TargetParts(core, background), core.difference);
  CopySwapped(core.difference, core.view);
}

// What the screen shows under the marks of a line: the picture, or its differences from the
// target.
const konturin::raster::Surface& ViewBase(Core& core, std::uint32_t face, int layers) {
  if (core.target_held && (layers & kDifferenceLayer) != 0) {
    ComposeDifference(core, face);
    return core.view;
  }
  return core.held_picture;
}

void KeepTarget(Core& core) {
  CopySwapped(core.target_pixels, core.target);
  core.target_held = true;
  core.target_parts_known = false;
  core.match_text.reset();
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
                                     int upto, int record, int describe) {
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
      request, *core.lines, core.surface, nullptr, record != 0 ? &core.pixel_lines : nullptr,
      describe != 0 ? &core.text_alternative : nullptr);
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

EMSCRIPTEN_KEEPALIVE void kw_text_alternative() {
  konturin::web::JsonWriter json;
  json.BeginArray();
  for (const std::string& sentence : TheCore().text_alternative.sentences) json.String(sentence);
  json.EndArray();
  TheCore().result = json.Take();
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* kw_pixel_lines() { return TheCore().pixel_lines.Bits(); }

EMSCRIPTEN_KEEPALIVE const std::int32_t* kw_state_marks() { return TheCore().marks; }

EMSCRIPTEN_KEEPALIVE void kw_fresh_state() { TheCore().state = CarriedState{}; }

EMSCRIPTEN_KEEPALIVE int kw_error_line() { return TheCore().state.ErrorLineNum; }

EMSCRIPTEN_KEEPALIVE const char* kw_error_text() { return TheCore().error_text.c_str(); }

EMSCRIPTEN_KEEPALIVE int kw_error_text_size() {
  return static_cast<int>(TheCore().error_text.size());
}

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

EMSCRIPTEN_KEEPALIVE void kw_fault_hint(std::uint32_t size) {
  const std::optional<konturin::script::FaultHint> hint =
      konturin::script::HintForLine(Input(size));
  if (!hint) {
    TheCore().result = "null";
    return;
  }
  konturin::web::JsonWriter json;
  json.BeginObject().Key("kind").String(konturin::script::HintKindName(hint->kind));
  json.Key("command").String(hint->command).Key("text").String(hint->text).EndObject();
  TheCore().result = json.Take();
}

// A task file's task: the input as the file's bytes; the result as JSON, { "text", "script",
// "showsTarget" }, or "null" for a file without one.
EMSCRIPTEN_KEEPALIVE void kw_task_read(std::uint32_t size) {
  const std::optional<konturin::document::LessonTask> task =
      konturin::document::ReadTask(Input(size));
  if (!task) {
    TheCore().result = "null";
    return;
  }
  konturin::web::JsonWriter json;
  json.BeginObject().Key("text").String(task->text).Key("script").String(task->starting_script);
  json.Key("showsTarget").Bool(task->shows_target).EndObject();
  TheCore().result = json.Take();
}

// A PNG with a task in it: the input as the PNG's bytes, the task's text and its starting script
// one after another; the result as the task file's bytes, empty when it cannot be one.
EMSCRIPTEN_KEEPALIVE void kw_task_write(std::uint32_t png_size, std::uint32_t text_size,
                                        std::uint32_t script_size, int shows_target) {
  const std::string_view input = Input(png_size + text_size + script_size);
  const konturin::document::LessonTask task{
      .text = std::string(input.substr(png_size, text_size)),
      .starting_script = std::string(input.substr(png_size + text_size, script_size)),
      .shows_target = shows_target != 0};
  TheCore().result =
      konturin::document::WithTask(input.substr(0, png_size), task).value_or(std::string());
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
  Core& core = TheCore();
  core.held_pixels_known = false;
  core.match_text.reset();
  konturin::raster::Surface& picture = core.held_picture;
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
                                          int cross_y, int layers, int zoom) {
  Core& core = TheCore();
  // The held bytes are R, G, B, A, so as pixels they read 0xFFBBGGRR, red and blue the other
  // way round from a surface's. The marks work channel by channel and leave the top byte alone:
  // given the face the other way round too (0xRRGGBB read as a canvas colour), they draw on the
  // page's bytes as they are, with no swap there and back.
  const konturin::raster::Surface& base = ViewBase(core, face, layers);
  if (line > 0) {
    const konturin::script::PixelLines none;
    konturin::script::FadeAllButLine(base, core.record_held ? core.held_record : none, line,
                                     konturin::raster::ToPixel(face), core.view);
  } else if (&base != &core.view) {
    core.view = base;
  }
  if (core.target_held && (layers & kTargetLayer) != 0 && (layers & kDifferenceLayer) == 0) {
    konturin::script::LayTargetGhost(core.view, core.target, konturin::raster::ToPixel(face));
  }
  if (cross != 0) konturin::script::MarkPoint(core.view, {cross_x, cross_y});
  if ((layers & kGridLayer) != 0) {
    konturin::script::DrawGridLines(
        core.view, konturin::script::GridOf(core.view.Width(), core.view.Height(), zoom));
  }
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

EMSCRIPTEN_KEEPALIVE void kw_grid_labels(int width, int height, int zoom) {
  const konturin::script::SurfaceGrid grid = konturin::script::GridOf(width, height, zoom);
  konturin::web::JsonWriter json;
  json.BeginObject();
  for (const auto& [edge, labels] : {std::pair{"top", &grid.top}, std::pair{"left", &grid.left}}) {
    json.Key(edge).BeginArray();
    for (const konturin::script::GridLabel& label : *labels) {
      json.BeginArray().Number(label.pixel).String(label.text).EndArray();
    }
    json.EndArray();
  }
  json.EndObject();
  TheCore().result = json.Take();
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* kw_hold_target(int width, int height) {
  Core& core = TheCore();
  core.target_held = false;
  core.target_pixels.Resize(width, height);
  return reinterpret_cast<std::uint8_t*>(core.target_pixels.Bits());
}

EMSCRIPTEN_KEEPALIVE void kw_lay_target(std::uint32_t background) {
  Core& core = TheCore();
  const konturin::raster::TGraphicsColor under = konturin::raster::SwapRedBlue(background);
  std::uint32_t* pixels = core.target_pixels.Bits();
  const std::size_t count = PixelCount(core.target_pixels.Width(), core.target_pixels.Height());
  for (std::size_t i = 0; i < count; ++i) {
    // R, G, B, A in memory: as a pixel 0xAABBGGRR, which the swap makes 0xAARRGGBB.
    pixels[i] = konturin::raster::OverBackground(SwapRgbaOrder(pixels[i]), under);
  }
  KeepTarget(core);
}

EMSCRIPTEN_KEEPALIVE void kw_forget_target() {
  Core& core = TheCore();
  core.target_held = false;
  core.match_text.reset();
}

EMSCRIPTEN_KEEPALIVE const char* kw_match_text(std::uint32_t background) {
  Core& core = TheCore();
  if (!core.target_held) return AsResult("");
  if (!core.match_text || core.match_background != background) {
    const std::uint32_t under = konturin::raster::SwapRedBlue(background);
    core.match_text = konturin::script::MatchText(konturin::script::MatchLesson(
        HeldPixels(core), core.target_pixels, under, TargetParts(core, under)));
    core.match_background = background;
  }
  return core.match_text->c_str();
}

EMSCRIPTEN_KEEPALIVE void kw_texts() { TheCore().result = konturin::web::TextsJson(); }

}  // extern "C"
