// The WebAssembly core's C API (web/core/KonturinWeb.h) wrapped for JavaScript. The page keeps
// one instance for the editor (scanning lines, the file format) and the pass worker another.

const encoder = new TextEncoder();
// The byte-order mark is part of the first line, as the desktop editor keeps it.
const decoder = new TextDecoder('utf-8', { ignoreBOM: true });

export const Outcome = Object.freeze({
  Completed: 0,
  StoppedAtRemembered: 1,
  Faulted: 2,
  Abandoned: 3,
});

export const PieceKind = Object.freeze(['keyword', 'colorWord', 'number', 'comma', 'comment']);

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

  // One pass; the picture's RGBA bytes are copied out of the core's memory.
  runPass({ width, height, zoom, background }) {
    const outcome = this.module._kw_run_pass(width, height, zoom, background);
    const at = this.module._kw_rgba();
    const rgba = this.module.HEAPU8.slice(at, at + width * height * 4);
    return {
      outcome,
      rgba,
      errorLine: this.module._kw_error_line(),
      errorText: this.module.UTF8ToString(this.module._kw_error_text()),
    };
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

  // What the interpreter reads in a line, in UTF-16 positions of `line`:
  // { fault: index or -1, pieces: [{ from, to, kind }] }.
  scanLine(line) {
    const bytes = encoder.encode(line);
    this.module._kw_scan_line(this.put(bytes));
    const values = new Int32Array(this.resultBytes().buffer);
    const offsets = utf16Offsets(line, bytes.length);
    const pieces = [];
    for (let i = 0; i < values[1]; ++i) {
      const [begin, end, kind] = values.subarray(2 + 3 * i, 5 + 3 * i);
      pieces.push({ from: offsets[begin], to: offsets[end], kind: PieceKind[kind] });
    }
    return { fault: values[0] < 0 ? -1 : offsets[values[0]], pieces };
  }

  colorExpectedAfter(head) {
    return this.module._kw_color_expected_after(this.put(head)) === 1;
  }

  upperCase(text) {
    this.module._kw_upper_case(this.put(text));
    return this.resultText();
  }

  // A script file's bytes as the editor's text: lines ended by LF, a byte-order mark kept, an
  // invalid UTF-8 sequence shown as U+FFFD.
  fileToText(bytes) {
    this.module._kw_file_to_text(this.put(bytes));
    return this.resultText();
  }

  // The editor's text as the bytes a saved file holds.
  textToFile(text) {
    this.module._kw_text_to_file(this.put(text));
    return this.resultBytes();
  }

  language() {
    this.module._kw_language();
    return JSON.parse(this.resultText());
  }
}

// For each UTF-8 byte offset into `line` that starts a character (and for the end), the UTF-16
// offset of that character.
function utf16Offsets(line, byteCount) {
  const offsets = new Int32Array(byteCount + 1);
  let byte = 0;
  for (let i = 0; i < line.length; ++i) {
    const code = line.codePointAt(i);
    const size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    for (let k = 0; k < size; ++k) offsets[byte + k] = i;
    byte += size;
    if (code >= 0x10000) ++i;
  }
  offsets[byteCount] = line.length;
  return offsets;
}

// Loads a core instance; `KonturinCore` is the factory konturin-core.js defines.
export async function loadCore(factory, base) {
  const module = await factory({ locateFile: (name) => new URL(name, base).href });
  return new Core(module);
}
