#pragma once

#include <cstdint>

// The page's door into the interpreter and the canvas: plain C functions over one module
// instance, called from JavaScript. Text goes in through the input buffer (kw_input) as UTF-8;
// results that are bytes come back through kw_result / kw_result_size and stay valid until the
// next call that makes a result.
extern "C" {

// A buffer of `size` bytes for the next call's input.
char* kw_input(std::uint32_t size);
const char* kw_result();
std::uint32_t kw_result_size();

// The editor's text (lines broken by LF, as the editor holds them) becomes the script.
void kw_set_script(std::uint32_t size);

// One paint's pass over the script on a surface of width x height at the zoom, erased to the
// background (0xRRGGBB) first, from the carried state; the end state is carried on. `upto`: the
// pass stops after that line, counted from 1 (-1: the whole script). With `record`, the pass also
// keeps which line wrote each pixel (kw_pixel_lines), which costs time: only for what shows it.
// With `describe`, it also tells its picture in words (kw_text_alternative).
// Returns the outcome (script::PassOutcome as an int).
int kw_run_pass(int width, int height, int zoom, std::uint32_t background, int upto, int record,
                int describe);
// The last pass's picture, 4 bytes a pixel (R, G, B, A), made when asked for.
const std::uint8_t* kw_rgba();
// The last describing pass's picture in words (script/TextAlternative.h), as the desktop window
// tells it to a screen reader. Result: JSON, an array of its sentences.
void kw_text_alternative();
// The last recording pass's line behind each pixel, row by row: counted from 1, 0 where no line
// wrote.
const std::uint32_t* kw_pixel_lines();
// What the carried state shows of a pass's end, as four int32: the current point in surface
// pixels (x, y), the pen's colour and the fill colour (0xRRGGBB).
const std::int32_t* kw_state_marks();
// The carried state becomes the one a fresh page starts with.
void kw_fresh_state();
// The faulty line the carried state remembers (zero-based), or -1.
int kw_error_line();
// The message of the last pass's fault, kw_error_text_size() bytes of UTF-8 (a script's own
// text quoted in it may hold a NUL); empty when it met none.
const char* kw_error_text();
int kw_error_text_size();
void kw_forget_error_line();

// The carried state as opaque bytes, so that a page that starts a fresh module instance can
// hand it the state the old one ended with.
std::uint8_t* kw_state();
std::uint32_t kw_state_size();

// The input as one line of the editor: its colouring (script/editor/LineColouring.h) in UTF-16
// positions. Result: int32 values, the underline's start (or -1), the number of pieces, then
// start, end and kind of each.
void kw_colour_line(std::uint32_t size);
// The input as one line of the editor, the cursor at a UTF-16 position in it: what completion
// offers there (script/editor/CompletionRules.h). Result: JSON, {"start": the UTF-16 position
// the offered words replace from, "words": [...]}.
void kw_offer_at(std::uint32_t size, int cursor);

// The input as one line of the editor: the hint for it as a faulty line (script/FaultHint.h).
// Result: JSON, {"kind": "too_few_numbers", "command": "Окружность", "text": "..."}, or null for
// a line the pass reads without a fault.
void kw_fault_hint(std::uint32_t size);

// The input as a file's bytes: the task it carries (document/TaskFile.h) as JSON, {"text",
// "script", "showsTarget"}, or null for a file without one.
void kw_task_read(std::uint32_t size);
// The input as a PNG's bytes, then the task's text, then its starting script: the result as the
// task file's bytes (document/TaskFile.h), empty when they cannot make one.
void kw_task_write(std::uint32_t png_size, std::uint32_t text_size, std::uint32_t script_size,
                   int shows_target);

// The input as a script file's bytes: its lines, each followed by LF (the editor's text).
void kw_file_to_text(std::uint32_t size);
// The input as the editor's text: the bytes a saved file holds.
void kw_text_to_file(std::uint32_t size);

// The picture on the page's surface, held for what the page draws over it and asks of it:
// kw_hold_picture gives the place for its RGBA bytes, kw_hold_record the place for the line
// behind each of its pixels (counted from 1, 0: none), both row by row.
std::uint8_t* kw_hold_picture(int width, int height);
std::uint32_t* kw_hold_record(int width, int height);
void kw_forget_record();
// The line behind a pixel of the held record; 0 where no line wrote it, off the record or when
// none is held.
int kw_line_at(int x, int y);
// The held picture as the screen shows it, at kw_view (RGBA): with `line` > 0, the figure that
// line drew against the rest faded towards the face (0xRRGGBB); with `cross`, the current point
// (surface pixels) marked. `layers`, bits: 1 the grid at the zoom (script/LessonOverlay),
// 2 the held target's ghost, 4 the picture's differences from the held target
// (raster/DifferencePicture) in place of the picture, with no ghost.
void kw_compose_view(int line, std::uint32_t face, int cross, int cross_x, int cross_y, int layers,
                     int zoom);
const std::uint8_t* kw_view();

// What the coordinates label shows for a surface pixel at the zoom, with the line that wrote it
// (0: none), and what a double-click there types; NUL-terminated, valid until the next call.
const char* kw_coordinates_text(int x_pixel, int y_pixel, int zoom, int line);
const char* kw_coordinates_insertion(int x_pixel, int y_pixel, int zoom);

// The grid's numbers on a surface of the size at the zoom (script/SurfaceGrid), as JSON:
// {"top": [[x, "100"], ...], "left": [[y, "100"], ...]}.
void kw_grid_labels(int width, int height, int zoom);

// The target a learner draws towards, held for kw_compose_view and kw_match_text, one at a time.
// A picture: kw_hold_target gives the place for its RGBA bytes (not premultiplied), row by row;
// kw_lay_target then lays them on the background (0xRRGGBB) as raster/OverBackground does.
std::uint8_t* kw_hold_target(int width, int height);
void kw_lay_target(std::uint32_t background);
void kw_forget_target();
// How the held picture matches the held target on the background (0xRRGGBB), as the label shows
// it (script/MatchText): "совпадение 97,3 %, частей 6 из 9"; empty while no target is held.
// NUL-terminated; worked out once for each picture, target and background held.
const char* kw_match_text(std::uint32_t background);

// What the page shares with the desktop program (TextsJson.h), as JSON.
void kw_texts();
}
