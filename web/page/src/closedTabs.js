// The work of closed tabs, offered to a new tab as the desktop program offers its recovery
// copies at the start: each document with unsaved changes whose tab is no longer open, newest
// first. "Да" takes it into this tab, "Нет" deletes it, Escape or closing the question keeps it
// for the next visit. A tab holds one document: once one is taken, the rest wait for the next
// new tab.
import { canTellOpenTabs, claimClosedTab, openTabIds, unownedId } from './tabs.js';

// Where the page kept its one document before each tab had its own.
const kOldKeys = { text: 'konturin.text', name: 'konturin.name', changed: 'konturin.changed' };

function twoDigits(n) {
  return String(n).padStart(2, '0');
}

function question({ name, time, stale }) {
  const date = new Date(time);
  const when = `${twoDigits(date.getDate())}.${twoDigits(date.getMonth() + 1)}.` +
    `${date.getFullYear()} ${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
  const text = `Найден несохранённый текст документа «${name || 'Новый документ'}» от ${when}.`;
  // A stale copy is older than what its tab showed last: the later changes never got stored.
  const later = stale ? ' Более поздние изменения не сохранились в браузере.' : '';
  return `${text}${later} Восстановить?`;
}

// The old page's document becomes a closed tab's, offered once in the same way; the old keys
// go once it is stored. One without unsaved changes is in its file already.
async function adoptOldDocument(store) {
  let text;
  try {
    text = localStorage.getItem(kOldKeys.text);
  } catch {
    return;
  }
  if (text === null) return;
  if (localStorage.getItem(kOldKeys.changed) === '1') {
    await store.write(unownedId(),
                      { text, name: localStorage.getItem(kOldKeys.name) ?? '', changed: true });
  }
  for (const key of Object.values(kOldKeys)) localStorage.removeItem(key);
}

// The documents worth offering to tab `tab`, newest first. The tab's own document is among them
// only when stale; a closed tab's document without unsaved changes is in its file: it goes.
async function documentsToOffer(store, tab) {
  const open = canTellOpenTabs ? await openTabIds() : null;
  const offered = [];
  for (const facts of await store.list()) {
    if (facts.tab === tab) {
      if (facts.stale) offered.push(facts);
      continue;
    }
    if (!open || open.has(facts.tab)) continue;
    if (facts.changed || facts.stale) offered.push(facts);
    else await store.remove(facts.tab);
  }
  return offered.sort((a, b) => b.time - a.time);
}

// Whether the browser keeps no document for tab `tab` to open with: none to offer, and none
// of another open tab. A closed tab's document without changes goes first, as when offering.
export async function keepsNoDocument(store, tab) {
  if (canTellOpenTabs) await adoptOldDocument(store);
  if ((await documentsToOffer(store, tab)).length > 0) return false;
  return (await store.list()).length === 0;
}

// Offers the documents; `ask(text)` answers 'yes', 'no' or 'cancel', `restore(document)` takes
// one into this tab and resolves true once this tab's own copy of it is stored.
export async function offerClosedTabs({ store, tab, ask, restore }) {
  // Without telling open tabs from closed ones, no other tab's document is offered: the old
  // one stays where it is until a browser that can.
  if (canTellOpenTabs) await adoptOldDocument(store);
  for (const facts of await documentsToOffer(store, tab)) {
    const own = facts.tab === tab;
    const release = own ? () => {} : await claimClosedTab(facts.tab);
    if (!release) continue;
    try {
      const answer = await ask(question(facts));
      if (answer === 'no') await store.remove(facts.tab);
      if (answer !== 'yes') continue;
      const document = await store.read(facts.tab);
      if (!document) continue;
      // The old copy goes only once this tab's own is stored.
      if ((await restore(document)) && !own) await store.remove(facts.tab);
      return;
    } finally {
      release();
    }
  }
}
