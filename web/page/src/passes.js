// The page's side of the passes: what each one starts from, and which result may reach the
// surface. As in the desktop program, every pass starts from the state the pass before it
// ended in (current point, fill colour, remembered faulty line); a pass whose result comes
// after a newer request was made is dropped, its state with it. A fresh pass (the step mode's)
// starts from the state a fresh page has and leaves the carried state and the remembered fault
// as they were.
export class Passes {
  // `onResult(result)` gets each adopted pass's result, its request as `result.request`;
  // `onAnswer(answer)` each answer to a question about a picture (ask()).
  constructor(worker, initialState, onResult, onAnswer = () => {}) {
    this.worker = worker;
    this.worker.onmessage = (event) => this.receive(event.data);
    this.state = initialState;
    this.onResult = onResult;
    this.onAnswer = onAnswer;
    this.lastId = 0;
    this.textVersion = 0;
    this.sentVersion = -1;
    this.text = '';
    this.readText = null;
    this.forgetPending = false;
    this.inFlight = new Map();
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

  // `upto`: the last line drawn, counted from 1 (-1: every line); `record`: which line wrote
  // each pixel comes with the picture; `fresh`: from the state a fresh page has.
  request({ width, height, zoom, background, upto = -1, record = false, fresh = false }) {
    const id = ++this.lastId;
    const message = { id, width, height, zoom, background, upto, record, fresh,
                      textVersion: this.textVersion, state: fresh ? null : this.state,
                      forgetErrorLine: !fresh && this.forgetPending };
    this.inFlight.set(id, { ...message });
    if (this.sentVersion !== this.textVersion) {
      if (this.readText) {
        this.text = this.readText();
        this.readText = null;
      }
      message.text = this.text;
      this.sentVersion = this.textVersion;
    }
    this.worker.postMessage(message);
    return id;
  }

  // Whatever is on its way to the surface is not wanted any more: its result is dropped, and
  // the worker does not start it.
  dropPending() {
    this.worker.postMessage({ id: ++this.lastId, cancel: true });
    this.inFlight.clear();
  }

  // Whether a pass is on its way to the surface.
  get pending() {
    return this.inFlight.size > 0;
  }

  // Whether the worker can still answer questions about the picture of `request`: it holds
  // only the text last sent.
  canAsk(request) {
    return request.textVersion === this.sentVersion;
  }

  // A question about the picture of an adopted pass's `request`, answered by a pass from the
  // same start that stops after line `upto`: with `record`, the line behind each pixel; always
  // the end's current point and colours. The newest question of each `purpose` is answered,
  // and none once a newer pass is asked for.
  ask(purpose, request, { upto, record }) {
    this.worker.postMessage({ ...request, purpose, upto, record, picture: false,
                              passWhenAsked: this.lastId });
  }

  receive(message) {
    if (message.purpose) this.onAnswer(message);
    else this.adopt(message);
  }

  adopt(result) {
    const request = this.inFlight.get(result.id);
    for (const id of this.inFlight.keys()) {
      if (id <= result.id) this.inFlight.delete(id);
    }
    if (result.id !== this.lastId || !request) return;
    result.request = request;
    if (!request.fresh) this.takeState(result, request);
    this.onResult(result);
  }

  takeState(result, request) {
    // A pass that failed drew nothing and ended nowhere: the next starts where this one did.
    if (!result.failed) this.state = result.state;
    if (request.forgetErrorLine) this.forgetPending = false;
    if (this.forgetAfter) {
      this.forgetAfter = false;
      this.forgetPending = true;
      result.errorLine = -1;
    }
  }
}
