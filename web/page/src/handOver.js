// What a page that goes leaves for the tab's next page (a reload) in the tab's session storage,
// which is written at once, while the document's write to IndexedDB may die with the page.
//
// Session storage holds only a few megabytes, so a text too large for it is left as the edits
// made since a stored copy, each copy known by its stamp: the next page applies them to the copy
// it finds. Typing a line into a document of any size leaves a few bytes. Where even the edits do
// not fit (a large paste just before the reload), what is left says which copy the text was to be
// stored as; the next page then knows that the copy it finds is older than what the tab showed,
// and offers it as such instead of opening it as the tab's document.
const kKey = 'konturin.unstored';
// A text longer than this is not even tried whole: no browser's session storage holds it, and
// the trying would cost the leaving page the time to copy it.
export const kLongestWholeText = 4 * 1024 * 1024;

// The edits made to a text since a point: the steps that led there first (see applySteps), then
// CodeMirror's change sets, composed as they come.
export class Edits {
  constructor(steps = []) {
    this.steps = steps;
    this.changes = null;
    this.lost = false;
  }

  add(changes) {
    if (this.lost) return;
    try {
      this.changes = this.changes ? this.changes.compose(changes) : changes;
    } catch {
      // A change that does not follow the ones before: these edits can rebuild nothing, and
      // typing must go on regardless.
      this.lost = true;
    }
  }

  // The edits as steps (see applySteps), or null when they cannot rebuild the text.
  toSteps() {
    if (this.lost) return null;
    if (!this.changes) return this.steps;
    const step = [];
    this.changes.iterChanges((from, to, fromB, toB, inserted) => {
      step.push([from, to, inserted.toString()]);
    });
    return [...this.steps, step];
  }
}

// `text` after `steps`: each step a list of replacements [from, to, insert] in the positions of
// the text before that step, in order and apart. Throws a RangeError for steps made on another
// text.
export function applySteps(text, steps) {
  let result = text;
  for (const step of steps) {
    let next = '';
    let at = 0;
    for (const [from, to, insert] of step) {
      if (!(from >= at && to >= from && to <= result.length)) {
        throw new RangeError('the steps were made on another text');
      }
      next += result.slice(at, from) + insert;
      at = to;
    }
    result = next + result.slice(at);
  }
  return result;
}

function insertedLength(steps) {
  let length = 0;
  for (const step of steps) {
    for (const [, , insert] of step) length += insert.length;
  }
  return length;
}

// A stamp for one stored copy of a document.
export function newStamp() {
  return crypto.randomUUID();
}

// Leaves `document` ({ text, name, changed }), which is to be stored as `stamp` (null: nothing
// stored for the tab), for the next page: whole where it fits, or as the edits from any of
// `bases` ([{ stamp, edits }], copies one of which the next page may find stored), or, where
// neither fits, as the stamp alone.
export function leave(document, stamp, bases) {
  const facts = { stamp, name: document.name, changed: document.changed };
  const forms = [];
  if (document.text.length <= kLongestWholeText) {
    forms.push(() => ({ ...facts, text: document.text }));
  }
  const from = bases.map((base) => ({ stamp: base.stamp, steps: base.edits.toSteps() }))
    .filter(({ steps }) => steps !== null);
  if (from.length > 0 && from.every(({ steps }) => insertedLength(steps) <= kLongestWholeText)) {
    forms.push(() => ({ ...facts, from }));
  }
  forms.push(() => facts);
  for (const form of forms) {
    try {
      sessionStorage.setItem(kKey, JSON.stringify(form()));
      return;
    } catch {
      // Too large for session storage: the next, smaller form.
    }
  }
}

// Once a later write has stored the text, or the text changed again, what was left is older.
export function forgetLeft() {
  try {
    sessionStorage.removeItem(kKey);
  } catch {
    // Nothing was left there either.
  }
}

// What the tab's previous page left; taken once, by the page that follows.
function takeLeft() {
  try {
    const left = JSON.parse(sessionStorage.getItem(kKey) ?? 'null');
    sessionStorage.removeItem(kKey);
    return left;
  } catch {
    return null;
  }
}

// What the tab opens with, from what its previous page left (`left`) and the copy stored for it
// (`own`: { stamp, text, name, changed, stale }, null when none, undefined when storage could not
// be read):
// - `document`: { text, name, changed }, or null to open without one;
// - `base`: { stamp, steps }, the stored copy and the steps from its text to the document's (or
//   to '' without one), or null when the document is not that;
// - `store`: whether the document is newer than the stored copy, to be stored at once;
// - `older`: whether the previous page showed a text newer than the stored copy that nothing
//   brings back; `lost` when there is no stored copy to offer instead.
export function resume(left, own) {
  const held = own ? own.stamp : null;
  const opened = (document, steps, store = false) => ({
    document, base: steps && { stamp: held, steps }, store, older: false, lost: false,
  });
  if (!left) {
    if (own && !own.stale) return opened(own, []);
    return opened(null, own === null ? [] : null);
  }
  const facts = { name: left.name, changed: left.changed };
  if (typeof left.text === 'string') return opened({ ...facts, text: left.text }, null, true);
  if (own !== undefined) {
    if (left.stamp === held) return opened(own, []);
    for (const { stamp, steps } of left.from ?? []) {
      if (stamp !== held) continue;
      try {
        return opened({ ...facts, text: applySteps(own?.text ?? '', steps) }, steps, true);
      } catch {
        break;
      }
    }
  }
  return { document: null, base: null, store: false, older: true, lost: !own };
}

// Opens the tab `tab` (its id before this page, null for a new tab) with what its previous page
// left and its stored copy in `store` (a promise of the document store). A stored copy older than
// what the tab showed is marked stale, so that it is offered as such.
export async function resumeTab(store, tab) {
  const left = takeLeft();
  let own = null;
  if (tab) {
    try {
      own = await (await store).read(tab);
    } catch {
      own = undefined;
    }
  }
  const resumed = resume(left, own);
  if (resumed.older && own) {
    try {
      await (await store).markStale(tab);
    } catch {
      // Nothing can be stored either: the copy cannot come back as current, nor be offered.
    }
  }
  return resumed;
}
