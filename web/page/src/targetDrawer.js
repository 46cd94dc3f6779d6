// A script target's picture, drawn by a pass worker of its own: a target of megabytes of fills
// takes seconds, which neither the page nor the editor's passes wait for. Its passes start from
// the state a fresh page has, as konturin-render draws a target script. Only the newest drawing
// asked for is answered; an older one comes back as null.
export class TargetDrawer {
  // `startWorker()`: a new pass worker, started at the first drawing.
  constructor(startWorker) {
    this.startWorker = startWorker;
    this.worker = null;
    this.lastId = 0;
    this.pending = null;
  }

  // The picture of `text` at { width, height, zoom, background }: { outcome, errorText, rgba,
  // width, height }, or null when a newer drawing was asked for before it came.
  draw(text, { width, height, zoom, background }) {
    if (!this.worker) {
      this.worker = this.startWorker();
      this.worker.onmessage = (event) => this.receive(event.data);
    }
    const id = ++this.lastId;
    this.pending?.resolve(null);
    return new Promise((resolve) => {
      this.pending = { id, resolve };
      this.worker.postMessage({ id, text, textVersion: id, width, height, zoom, background,
                                upto: -1, record: false, fresh: true, state: null,
                                forgetErrorLine: false });
    });
  }

  receive(result) {
    if (!this.pending || result.id !== this.pending.id) return;
    const { resolve } = this.pending;
    this.pending = null;
    resolve(result);
  }
}
