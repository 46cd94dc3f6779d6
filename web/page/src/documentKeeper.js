// Keeps the tab's document in the browser while it is edited, as the desktop program keeps its
// recovery copy: a second after the last change, and at least every 30 seconds while the
// changes go on. Never on a keystroke's path: a change only sets a timer, and the text is read
// and written when it fires, one write at a time.

import { explainStoreFailure } from './documentStore.js';
import { Edits, forgetLeft, leave, newStamp } from './handOver.js';

// The pause in changes after which the document is kept.
export const kPause = 1000;
// The longest a change waits while changes go on.
export const kLongestWait = 30000;

const kEmpty = { text: '', name: '', changed: false };

export class DocumentKeeper {
  // `store`: a promise of the document store; `tab`: a promise of this tab's id; `take()`: the
  // document to keep ({ text, name, changed }), or null when there is nothing worth keeping;
  // `onState(state, error)`: 'pending', 'writing', 'kept' or 'failed' (with the browser's error);
  // `base`: { tab, stamp, steps }, the copy stored for `tab` as the page opened (stamp null:
  // none) and the steps from its text to the editor's, or null when the page cannot tell.
  constructor({ store, tab, take, onState, base = null }) {
    this.store = store;
    this.tab = tab;
    this.take = take;
    this.onState = onState;
    this.pauseTimer = 0;
    this.longestTimer = 0;
    this.writing = null;
    this.queued = null;
    // The copy known to be stored and the one being written, { tab, stamp, edits } each with
    // the edits made since its text, for a reload to rebuild the text from whichever it finds.
    this.stored = base && { tab: base.tab, stamp: base.stamp, edits: new Edits(base.steps) };
    this.inFlight = null;
    // The stamp the next write stores its copy as, once a reload was told it.
    this.nextStamp = null;
    // Whether the last write failed, so that the editor's text is stored nowhere.
    this.failed = false;
    this.leftBehind = false;
    this.tabId = undefined;
    tab.then((id) => { this.tabId = id; }, () => {});
  }

  // A change of the document; `changes`, CodeMirror's change set, when its text changed.
  changed(changes = null) {
    if (changes) {
      this.stored?.edits.add(changes);
      this.inFlight?.edits.add(changes);
    }
    this.forgetLeftBehind();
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

  // The page goes: a write begun now may die with it, so what the next page needs to find the
  // current text is left in the tab's session storage at once; and what waits is written.
  keepBeforeLeaving() {
    const stored = !this.pending && !this.inFlight && !this.failed;
    if (this.leftBehind || stored) return;
    const document = this.take();
    // A failed write is tried again too: the browser may have room by now.
    const waiting = this.pending || !this.inFlight;
    if (waiting) this.nextStamp = document ? newStamp() : null;
    const stamp = waiting ? this.nextStamp : this.inFlight.stamp;
    const bases = [this.stored, this.inFlight]
      .filter((copy) => copy && this.tabId !== undefined && copy.tab === this.tabId);
    leave(document ?? kEmpty, stamp, bases);
    this.leftBehind = true;
    if (waiting) this.keepNow();
  }

  forgetLeftBehind() {
    if (!this.leftBehind) return;
    this.leftBehind = false;
    forgetLeft();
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
    const afterLeaving = this.leftBehind;
    const kept = await this.writeDocument();
    // Once stored, the text needs nothing left for a reload, which would only grow old (its
    // name, whether it changed) should the page stay after all.
    if (kept && afterLeaving) this.forgetLeftBehind();
    return kept;
  }

  async writeDocument() {
    const document = this.take();
    const writing = { tab: this.tabId, stamp: document ? this.nextStamp ?? newStamp() : null,
                      edits: new Edits() };
    this.nextStamp = null;
    this.inFlight = writing;
    this.onState('writing');
    let tab;
    try {
      tab = await this.tab;
      writing.tab = tab;
      const store = await this.store;
      if (document) await store.write(tab, document, writing.stamp);
      else await store.remove(tab);
    } catch (error) {
      this.inFlight = null;
      this.failed = true;
      this.onState('failed', await explainStoreFailure(error, document?.text ?? ''));
      // The copy before stays the one a reload finds, unless it had to go.
      if (!(await this.markStale(tab))) this.stored = null;
      return false;
    }
    this.inFlight = null;
    this.failed = false;
    this.stored = writing;
    this.onState(this.pending ? 'pending' : 'kept');
    return true;
  }

  // The copy held from before the failure must never come back as the current text: marked
  // stale, or gone where even that small write fails. False when it is gone.
  async markStale(tab) {
    if (tab === undefined) return true;
    try {
      const store = await this.store;
      try {
        await store.markStale(tab);
        return true;
      } catch {
        await store.remove(tab);
        return false;
      }
    } catch {
      // Storage is off altogether: what it held cannot be read back either.
      return true;
    }
  }
}
