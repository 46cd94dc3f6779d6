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
// background (0xRRGGBB) first, from the carried state; the end state is carried on. Returns the
// outcome (script::PassOutcome as an int). The picture is at kw_rgba, 4 bytes a pixel.
int kw_run_pass(int width, int height, int zoom, std::uint32_t background);
const std::uint8_t* kw_rgba();
// The faulty line the carried state remembers (zero-based), or -1.
int kw_error_line();
// The message of the last pass's fault, NUL-terminated; empty when it met none.
const char* kw_error_text();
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

// The input as a script file's bytes: its lines, each followed by LF (the editor's text).
void kw_file_to_text(std::uint32_t size);
// The input as the editor's text: the bytes a saved file holds.
void kw_text_to_file(std::uint32_t size);

// What the page shares with the desktop program (TextsJson.h), as JSON.
void kw_texts();
}
