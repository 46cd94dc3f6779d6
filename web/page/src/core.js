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
