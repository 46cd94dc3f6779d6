// The WebAssembly core's C API (web/core/KonturinWeb.h) wrapped for JavaScript. The page keeps
// one instance for the editor (colouring, completion, the file format) and the pass worker
// another.

const encoder = new TextEncoder();
// The byte-order mark is part of the first line, as the desktop editor keeps it.
const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

export class Core {
  constructor(module) {
    this.module = module;
  }

  // Puts bytes (or a string, as UTF-8) into the core's input buffer; returns their size.
  put(input) {
    const bytes = typeof input === 'string' ? encoder.encode(input) : input;
    const at = this.module._kw_input(bytes.length);
    this.module.HEAPU8.set(bytes, at);
    return bytes.length;
  }

  resultBytes() {
    const at = this.module._kw_result();
    return this.module.HEAPU8.slice(at, at + this.module._kw_result_size());
  }

  resultText() {
    return decoder.decode(this.resultBytes());
  }

  setScript(text) {
    this.module._kw_set_script(this.put(text));
  }

  // One pass, stopping after line `upto` (counted from 1; -1: the whole script). Gives the
  // picture's RGBA bytes unless `picture` is false, the line behind each pixel (a Uint32Array,
  // counted from 1, 0: none) with `record`, the picture in words (`sentences`, the core's text
  // alternative) with `describe`, and the end's current point and colours, `marks`.
  runPass({ width, height, zoom, background, upto = -1, record = false, picture = true,
            describe = false }) {
    const outcome = this.module._kw_run_pass(width, height, zoom, background, upto,
                                             record ? 1 : 0, describe ? 1 : 0);
    const pass = {
      outcome,
      errorLine: this.module._kw_error_line(),
      errorText: decoder.decode(this.heapSlice(this.module._kw_error_text(),
                                               this.module._kw_error_text_size())),
      marks: this.stateMarks(),
    };
    const bytes = width * height * 4;
    if (picture) pass.rgba = this.heapSlice(this.module._kw_rgba(), bytes);
    if (record) pass.lines = new Uint32Array(this.heapSlice(this.module._kw_pixel_lines(), bytes).buffer);
    if (describe) {
      this.module._kw_text_alternative();
      pass.sentences = JSON.parse(this.resultText());
    }
    return pass;
  }

  heapSlice(at, size) {
    return this.module.HEAPU8.slice(at, at + size);
  }

  // The carried state's current point (surface pixels) and its pen and fill colours (0xRRGGBB).
  stateMarks() {
    const at = this.module._kw_state_marks() / 4;
    const [x, y, pen, fill] = this.module.HEAP32.slice(at, at + 4);
    return { x, y, pen, fill };
  }

  // The state a fresh page starts from.
  freshState() {
    this.module._kw_fresh_state();
  }

  forgetErrorLine() {
    this.module._kw_forget_error_line();
  }

  get state() {
    const at = this.module._kw_state();
    return this.module.HEAPU8.slice(at, at + this.module._kw_state_size());
  }

  set state(bytes) {
    this.module.HEAPU8.set(bytes, this.module._kw_state());
  }

  // The picture on the surface, held for what is drawn over it (composeView).
  holdPicture(rgba, width, height) {
    const at = this.module._kw_hold_picture(width, height);
    this.module.HEAPU8.set(rgba, at);
  }

  // The line behind each pixel of the picture on the surface, for lineAt and composeView; null
  // when the record is not known.
  holdRecord(lines, width, height) {
    if (!lines) {
      this.module._kw_forget_record();
      return;
    }
    const at = this.module._kw_hold_record(width, height);
    this.module.HEAPU8.set(new Uint8Array(lines.buffer, lines.byteOffset, lines.byteLength), at);
  }

  // The line (counted from 1) that wrote the pixel of the held record; 0: none, or no record.
  lineAt(x, y) {
    return this.module._kw_line_at(x, y);
  }

  // The held picture as the screen shows it: `line`'s figure brought out against the rest faded
  // towards `face` (0xRRGGBB), when `line` > 0; the current point `cross` ({ x, y }) marked;
  // with `grid`, the grid's lines at `zoom`; with `ghost`, the held target laid over it;
  // with `differences`, its differences from the held target in place of the picture.
  // The bytes are the core's own, valid until the next call into it: a copy every cursor move
  // would only feed the garbage collector.
  composeView({ line = 0, face, cross = null, width, height, grid = false, ghost = false,
                differences = false, zoom = 1 }) {
    const layers = (grid ? 1 : 0) | (ghost ? 2 : 0) | (differences ? 4 : 0);
    this.module._kw_compose_view(line, face, cross ? 1 : 0, cross?.x ?? 0, cross?.y ?? 0,
                                 layers, zoom);
    const at = this.module._kw_view();
    return this.module.HEAPU8.subarray(at, at + width * height * 4);
  }

  // The grid's numbers on a surface at the zoom: { top: [[x, '100'], ...], left: [[y, ...]] }.
  gridLabels(width, height, zoom) {
    this.module._kw_grid_labels(width, height, zoom);
    return JSON.parse(this.resultText());
  }

  // A decoded picture (RGBA, not premultiplied) becomes the target, laid on `background`.
  holdTargetPicture(rgba, width, height, background) {
    const at = this.module._kw_hold_target(width, height);
    this.module.HEAPU8.set(rgba, at);
    this.module._kw_lay_target(background);
  }

  forgetTarget() {
    this.module._kw_forget_target();
  }

  // How the held picture matches the target: "совпадение 97,3 %"; '' without a target.
  matchText(background) {
    return this.module.UTF8ToString(this.module._kw_match_text(background));
  }

  // What the coordinates label shows for a surface pixel: "X 120  Y 85", with "  строка 12"
  // when line 12 wrote it.
  coordinatesText(x, y, zoom, line = 0) {
    return this.module.UTF8ToString(this.module._kw_coordinates_text(x, y, zoom, line));
  }

  // What a double-click on a surface pixel types: "120, 85".
  coordinatesInsertion(x, y, zoom) {
    return this.module.UTF8ToString(this.module._kw_coordinates_insertion(x, y, zoom));
  }

  // What the editor shows of a line, in its UTF-16 positions: { pieces: [{ from, to, kind }],
  // underline: where the wavy line starts, or -1 }.
  colourLine(line) {
    this.module._kw_colour_line(this.put(line));
    const values = new Int32Array(this.resultBytes().buffer);
    const kinds = this.texts().pieceKinds;
    const pieces = [];
    for (let i = 0; i < values[1]; ++i) {
      const [from, to, kind] = values.subarray(2 + 3 * i, 5 + 3 * i);
      pieces.push({ from, to, kind: kinds[kind] });
    }
    return { pieces, underline: values[0] };
  }

  // What completion offers with the cursor at a UTF-16 position of the line: { start, words },
  // the words replacing the letters from `start` on; none when `words` is empty.
  offerAt(line, cursor) {
    this.module._kw_offer_at(this.put(line), cursor);
    return JSON.parse(this.resultText());
  }

  // The hint for a line of the editor as a faulty line (the core's hint table):
  // { kind, command, text }, or null for a line the pass reads without a fault.
  faultHint(line) {
    this.module._kw_fault_hint(this.put(line));
    return JSON.parse(this.resultText());
  }

  // A script file's bytes as the editor's text: lines ended by LF, a byte-order mark kept, an
  // invalid UTF-8 sequence shown as U+FFFD.
  fileToText(bytes) {
    this.module._kw_file_to_text(this.put(bytes));
    return this.resultText();
  }

  // The task a file's bytes carry, { text, script, showsTarget }; null for a file without one.
  readTask(bytes) {
    this.module._kw_task_read(this.put(bytes));
    return JSON.parse(this.resultText());
  }

  // A PNG's bytes with the task in them, as a task file's bytes; null when they cannot be one
  // (a text over its limit).
  writeTask(png, { text, script, showsTarget }) {
    const [textBytes, scriptBytes] = [encoder.encode(text), encoder.encode(script)];
    const input = new Uint8Array(png.length + textBytes.length + scriptBytes.length);
    input.set(png, 0);
    input.set(textBytes, png.length);
    input.set(scriptBytes, png.length + textBytes.length);
    this.put(input);
    this.module._kw_task_write(png.length, textBytes.length, scriptBytes.length,
                               showsTarget ? 1 : 0);
    const file = this.resultBytes();
    return file.length ? file : null;
  }

  // The editor's text as the bytes a saved file holds.
  textToFile(text) {
    this.module._kw_text_to_file(this.put(text));
    return this.resultBytes();
  }

  // What the page shares with the desktop program (web/core/TextsJson.h).
  texts() {
    if (!this.sharedTexts) {
      this.module._kw_texts();
      this.sharedTexts = JSON.parse(this.resultText());
    }
    return this.sharedTexts;
  }
}

// Loads a core instance; `KonturinCore` is the factory konturin-core.js defines.
export async function loadCore(factory, base) {
  const module = await factory({ locateFile: (name) => new URL(name, base).href });
  return new Core(module);
}
