// Keeps the tab's document in the browser while it is edited, as the desktop program keeps its
// recovery copy: a second after the last change, and at least every 30 seconds while the
// changes go on. Never on a keystroke's path: a change only sets a timer, and the text is read
// and written when it fires, one write at a time.

// The pause in changes after which the document is kept.
export const kPause = 1000;
// The longest a change waits while changes go on.
export const kLongestWait = 30000;
// A write begun as the page goes may die with it; a reload finds the document here instead, in
// the tab's session storage, which is written at once.
const kLeftBehind = 'konturin.unstored';

// The document as the tab's previous page left it, when its last write may not have ended;
// taken once, by the page that follows.
export function takeLeftBehindDocument() {
  try {
    const document = JSON.parse(sessionStorage.getItem(kLeftBehind) ?? 'null');
    sessionStorage.removeItem(kLeftBehind);
    return document;
  } catch {
    return null;
  }
}

function forgetLeftBehind() {
  try {
    sessionStorage.removeItem(kLeftBehind);
  } catch {
    // Nothing was left there either.
  }
}

export class DocumentKeeper {
  // `store`: a promise of the document store; `tab`: a promise of this tab's id; `take()`: the
  // document to keep ({ text, name, changed }), or null when there is nothing worth keeping;
  // `onState(state, error)`: 'pending', 'kept' or 'failed' (with the browser's error).
  constructor({ store, tab, take, onState }) {
    this.store = store;
    this.tab = tab;
    this.take = take;
    this.onState = onState;
    this.pauseTimer = 0;
    this.longestTimer = 0;
    this.writing = null;
    this.queued = null;
  }

  changed() {
    clearTimeout(this.pauseTimer);
    this.pauseTimer = setTimeout(() => this.keepNow(), kPause);
    if (this.longestTimer === 0) {
      this.longestTimer = setTimeout(() => this.keepNow(), kLongestWait);
      this.onState('pending');
    }
  }

  // A change that no write has taken yet.
  get pending() {
    return this.longestTimer !== 0 || this.queued !== null;
  }

  // The page goes: what waits is kept at once where a reload finds it, and written as usual.
  keepBeforeLeaving() {
    if (!this.pending) return;
    try {
      const document = this.take() ?? { text: '', name: '', changed: false };
      sessionStorage.setItem(kLeftBehind, JSON.stringify(document));
    } catch {
      // Too large for session storage: the write below is all there is.
    }
    this.keepNow();
  }

  // Keeps the document now; resolves true once it is kept, false when the browser refused.
  keepNow() {
    clearTimeout(this.pauseTimer);
    clearTimeout(this.longestTimer);
    this.pauseTimer = 0;
    this.longestTimer = 0;
    if (this.queued) return this.queued;
    const run = () => {
      this.queued = null;
      return this.write();
    };
    // One write at a time: one asked for during a write follows it, with the newest text.
    const next = this.writing ? this.writing.then(run) : run();
    if (this.writing) this.queued = next;
    this.writing = next;
    next.then(() => {
      if (this.writing === next) this.writing = null;
    });
    return next;
  }

  async write() {
    // Once a write ends, well or not, a copy left for a reload is older than what it wrote or
    // tried to: it must not come back.
    try {
      return await this.writeDocument();
    } finally {
      forgetLeftBehind();
    }
  }

  async writeDocument() {
    const document = this.take();
    let tab;
    try {
      tab = await this.tab;
      const store = await this.store;
      if (document) await store.write(tab, document);
      else await store.remove(tab);
    } catch (error) {
      this.onState('failed', error);
      await this.markStale(tab);
      return false;
    }
    this.onState(this.pending ? 'pending' : 'kept');
    return true;
  }

  // The copy held from before the failure must never come back as the current text: marked
  // stale, or gone where even that small write fails.
  async markStale(tab) {
    if (tab === undefined) return;
    try {
      const store = await this.store;
      try {
        await store.markStale(tab);
      } catch {
        await store.remove(tab);
      }
    } catch {
      // Storage is off altogether: what it held cannot be read back either.
    }
  }
}
