// Which tab this page is, across reloads of that tab, and which tabs of the page are open.
// A tab keeps its id in its session storage, which a reload keeps and a new tab starts without,
// and holds a Web Lock named after it for as long as it is open: the browser lets go of the lock
// when the tab goes, however it goes, so a document whose tab's lock nobody holds is the work of
// a closed tab.
const kTabKey = 'konturin.tab';
const kLockPrefix = 'konturin.tab.';
// A reloaded tab's lock may still be on its way out of the browser when the new page asks for
// it; longer than this, another open tab holds it.
const kReloadGrace = 2000;

// Without Web Locks (an old browser, a page served over plain HTTP from elsewhere) the page
// cannot tell a closed tab from an open one, so it offers no other tab's document.
export const canTellOpenTabs = typeof navigator.locks?.request === 'function';

function newId() {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return [...bytes].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Takes the lock `name`; a function that lets go of it, or null when it is not to be had.
function takeLock(name, options) {
  return new Promise((resolve) => {
    let release;
    const held = new Promise((done) => { release = done; });
    navigator.locks.request(name, options, (lock) => {
      resolve(lock ? release : null);
      return lock ? held : undefined;
    }).catch(() => resolve(null));
  });
}

function sessionId() {
  try {
    return sessionStorage.getItem(kTabKey);
  } catch {
    return null;
  }
}

function rememberId(id) {
  try {
    sessionStorage.setItem(kTabKey, id);
  } catch {
    // Without session storage a reload starts as a new tab; its document is offered back then.
  }
}

// The id this tab had before a reload, if any: its document can be read while the tab's claim
// on the id is still being settled.
export function previousTabId() {
  return sessionId();
}

// This tab's id, held for as long as the page is open. A tab the browser duplicated carries its
// original's id; while the original is open, the copy takes an id of its own.
export async function claimTabId() {
  let id = sessionId();
  if (id && canTellOpenTabs && !(await takeLock(kLockPrefix + id,
                                                { signal: AbortSignal.timeout(kReloadGrace) }))) {
    id = null;
  }
  if (!id) {
    id = newId();
    if (canTellOpenTabs) await takeLock(kLockPrefix + id, { ifAvailable: true });
  }
  rememberId(id);
  return id;
}

// A new id for a document that belongs to no tab (one moved here from an older page's storage).
export function unownedId() {
  return newId();
}

// Claims a closed tab's id while its document is being offered, so that no other new tab offers
// it at the same time; a function that lets go of it, or null when that tab is open after all.
export function claimClosedTab(id) {
  return takeLock(kLockPrefix + id, { ifAvailable: true });
}

// The ids of the tabs that are open now (or whose document another tab is offering).
export async function openTabIds() {
  const { held = [], pending = [] } = await navigator.locks.query();
  return new Set([...held, ...pending]
    .map((lock) => lock.name)
    .filter((name) => name.startsWith(kLockPrefix))
    .map((name) => name.slice(kLockPrefix.length)));
}
