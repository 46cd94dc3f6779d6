// The documents of the page's tabs, one for each tab, in the browser's IndexedDB, whose quota is
// far larger than local storage's. A document's facts (its file's name, whether it changed since
// it was opened or saved, when it was kept, whether a later store failed, the stamp that tells
// this copy from the tab's others) and its text are kept apart: listing the documents reads no
// text, and marking one stale is a small write that fits where a text did not.
export const kDatabase = 'konturin';
export const kFacts = 'documents';
export const kTexts = 'texts';
const kVersion = 1;

function settled(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

function committed(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    // A request's failure comes here before the transaction's own error is set (Firefox reports
    // a full quota so): the request's error is the reason.
    transaction.onerror = (event) => reject(event.target.error ?? transaction.error ??
                                            new DOMException('The write failed', 'UnknownError'));
    transaction.onabort = () =>
      reject(transaction.error ?? new DOMException('The write was aborted', 'AbortError'));
  });
}

class DocumentStore {
  constructor(database) {
    this.database = database;
    // A newer page in another tab upgrading the database: this one steps aside.
    database.onversionchange = () => database.close();
  }

  // { tab, text, name, changed, sheet, time, stale, stamp }, or null when the tab has none;
  // `sheet`: the size of the sheet it was drawn on, when that is not the default.
  async read(tab) {
    const transaction = this.database.transaction([kFacts, kTexts], 'readonly');
    const [facts, text] = await Promise.all([
      settled(transaction.objectStore(kFacts).get(tab)),
      settled(transaction.objectStore(kTexts).get(tab)),
    ]);
    return facts && text ? { ...facts, text: text.text } : null;
  }

  // The facts of every document kept, without their texts.
  list() {
    return settled(this.database.transaction(kFacts, 'readonly').objectStore(kFacts).getAll());
  }

  // Stores the tab's document as the copy `stamp`, which tells it from the tab's other copies.
  write(tab, { text, name, changed, sheet = null }, stamp) {
    const transaction = this.database.transaction([kFacts, kTexts], 'readwrite');
    const done = committed(transaction);
    transaction.objectStore(kTexts).put({ tab, text });
    transaction.objectStore(kFacts).put({ tab, name, changed, sheet, time: Date.now(),
                                          stale: false, stamp });
    // Asked to commit now, the browser need not wait for this page's next turn, which a page
    // that is going may never have.
    transaction.commit?.();
    return done;
  }

  // The text kept is older than the editor's: it may be offered back as such, never read as the
  // tab's current document.
  async markStale(tab) {
    const transaction = this.database.transaction(kFacts, 'readwrite');
    const done = committed(transaction);
    const facts = transaction.objectStore(kFacts);
    const held = await settled(facts.get(tab));
    if (held) facts.put({ ...held, stale: true });
    return done;
  }

  remove(tab) {
    const transaction = this.database.transaction([kFacts, kTexts], 'readwrite');
    const done = committed(transaction);
    transaction.objectStore(kFacts).delete(tab);
    transaction.objectStore(kTexts).delete(tab);
    return done;
  }
}

// Opens the page's database; rejects when the browser keeps nothing (storage switched off).
export async function openDocumentStore() {
  const request = indexedDB.open(kDatabase, kVersion);
  request.onupgradeneeded = () => {
    request.result.createObjectStore(kFacts, { keyPath: 'tab' });
    request.result.createObjectStore(kTexts, { keyPath: 'tab' });
  };
  return new DocumentStore(await settled(request));
}

// Firefox refuses a store into an origin whose quota is full with the error it also gives where
// storage is off (InvalidStateError): where the browser's own estimate leaves no room for the
// text, want of room is the reason, whatever the error says.
export async function explainStoreFailure(error, text) {
  if (error?.name === 'QuotaExceededError') return error;
  try {
    const { usage, quota } = await navigator.storage.estimate();
    // At most two bytes a character, as a browser holds a string.
    if (quota - usage < 2 * text.length) {
      return new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    }
  } catch {
    // No estimate: the error is all there is to tell.
  }
  return error;
}

// Why the browser would not keep the text, in the message line's words.
export function storeFailureReason(error) {
  if (error?.name === 'QuotaExceededError') return 'браузер не даёт для него места';
  if (error?.name === 'SecurityError' || error?.name === 'InvalidStateError') {
    return 'хранилище браузера отключено';
  }
  return error?.message || error?.name || String(error);
}
