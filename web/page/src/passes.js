// The page's side of the passes: what each one starts from, and which result may reach the
// surface. As in the desktop program, every pass starts from the state the pass before it
// ended in (current point, fill colour, remembered faulty line); a pass whose result comes
// after a newer request was made is dropped, its state with it.
export class Passes {
  // `onResult(result)` gets each adopted pass's result.
  constructor(worker, initialState, onResult) {
    this.worker = worker;
    this.worker.onmessage = (event) => this.adopt(event.data);
    this.state = initialState;
    this.onResult = onResult;
    this.lastId = 0;
    this.textVersion = 0;
    this.sentVersion = -1;
    this.text = '';
    this.readText = null;
    this.forgetPending = false;
    this.forgetInFlight = new Map();
    this.forgetAfter = false;
  }

  setText(text) {
    this.text = text;
    this.readText = null;
    ++this.textVersion;
  }

  // The text has changed; `read()` gives it when a pass needs it, so that a burst of keys on a
  // long script converts the editor's text once, not once a key.
  textChanged(read) {
    this.readText = read;
    ++this.textVersion;
  }

  // A change of the script or a redraw: the remembered faulty line is forgotten, so the next
  // pass reports the fault again.
  forgetErrorLine() {
    this.forgetPending = true;
  }

  // The next adopted pass's fault is reported, then forgotten.
  forgetAfterNextPass() {
    this.forgetAfter = true;
  }

  request({ width, height, zoom, background }) {
    const id = ++this.lastId;
    const message = { id, width, height, zoom, background, textVersion: this.textVersion,
                      state: this.state, forgetErrorLine: this.forgetPending };
    if (this.sentVersion !== this.textVersion) {
      if (this.readText) {
        this.text = this.readText();
        this.readText = null;
      }
      message.text = this.text;
      this.sentVersion = this.textVersion;
    }
    this.forgetInFlight.set(id, this.forgetPending);
    this.worker.postMessage(message);
    return id;
  }

  adopt(result) {
    const forgot = this.forgetInFlight.get(result.id);
    for (const id of this.forgetInFlight.keys()) {
      if (id <= result.id) this.forgetInFlight.delete(id);
    }
    if (result.id !== this.lastId) return;
    // A pass that failed drew nothing and ended nowhere: the next starts where this one did.
    if (!result.failed) this.state = result.state;
    if (forgot) this.forgetPending = false;
    if (this.forgetAfter) {
      this.forgetAfter = false;
      this.forgetPending = true;
      result.errorLine = -1;
    }
    this.onResult(result);
  }
}
