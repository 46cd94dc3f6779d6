// A reload never brings back a text older than the tab showed, whatever the document's size:
// lines typed into documents of 6 MB and 20 MB, more than a tab's session storage holds, and the
// tab reloaded at once, while the store is being written, and while a store that never ends is
// on its way; and where not even the edits fit in session storage, the older copy is offered as
// such, or the loss is said, never shown as the current text.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  button, editorText, locate, openPage, pageReady, press, recoveryQuestion, reload, sharedBrowser,
  storeCount, typeKeys, waitForStore, waitUntil,
} from './harness.mjs';

const shared = sharedBrowser();

// In every document of the tab: `window.holdWrites` keeps each store the page begins busy, so it
// never commits, as a write still on its way when the page goes; `window.smallSessionStorage`
// refuses anything over 64 KB in session storage, as a browser with less room would.
function arrangeFaults() {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function holding(...args) {
    const begun = transaction.apply(this, args);
    if (window.holdWrites && args[1] === 'readwrite') {
      const store = begun.objectStore(begun.objectStoreNames[0]);
      const busy = () => { store.count().onsuccess = busy; };
      busy();
      begun.commit = () => {};
    }
    return begun;
  };
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function refusing(key, value) {
    if (window.smallSessionStorage && String(value).length > 64 * 1024) {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    }
    return setItem.call(this, key, value);
  };
}

// In the page: window.script(bytes, salt), a script of at least `bytes` bytes of UTF-8, mostly
// Cyrillic, the same for the same arguments; window.sha256(bytes) of a Uint8Array, in hex.
function addHelpers(page) {
  return page.evaluate(() => {
    window.script = (bytes, salt) => {
      const lines = [];
      let size = 0;
      for (let i = 0; size < bytes; ++i) {
        const line = `// строка ${salt} ${i}: ${'жук '.repeat(i % 40)}${(i * 7919) % 104729}`;
        lines.push(line);
        size += new TextEncoder().encode(line).length + 2;
      }
      return `${lines.join('\n')}\n`;
    };
    window.sha256 = async (bytes) => {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
    };
  });
}

// Drops the script of `bytes` bytes on the page as a file and waits until it is stored.
async function openLargeScript(page, bytes) {
  const stores = await storeCount(page);
  await page.evaluate((size) => {
    const data = new DataTransfer();
    data.items.add(new File([window.script(size, 0).replace(/\n/g, '\r\n')], 'большой.txt',
                            { type: 'text/plain' }));
    document.querySelector('.kt-pane').dispatchEvent(
      new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, bytes);
  await waitForStore(page, stores);
}

const storeIs = (page, state) =>
  waitUntil(page, (wanted) => document.documentElement.dataset.store === wanted, state);

// The SHA-256 of the file Save writes of the editor's text, into the origin's private file
// system, once the page has stored what it opened with; waits until the saved state is stored.
async function savedDigest(page) {
  await waitUntil(page, () => [undefined, 'kept'].includes(document.documentElement.dataset.store));
  await page.evaluate(async () => {
    const folder = await navigator.storage.getDirectory();
    const handle = await folder.getFileHandle('большой.txt', { create: true });
    window.showSaveFilePicker = async () => handle;
    // Save writes through a picker only where the browser has both (Firefox has neither).
    window.showOpenFilePicker ??= async () => { throw new DOMException('', 'AbortError'); };
  });
  const stores = await storeCount(page);
  await press(page, 'Control+S');
  await waitForStore(page, stores);
  await addHelpers(page);
  return page.evaluate(async () => {
    const folder = await navigator.storage.getDirectory();
    const file = await (await folder.getFileHandle('большой.txt')).getFile();
    return window.sha256(new Uint8Array(await file.arrayBuffer()));
  });
}

// The digest Save gives for the script of `bytes` bytes with `lines` typed after it.
async function expectedDigest(page, bytes, lines) {
  await addHelpers(page);
  return page.evaluate(async (size, typed) => {
    const text = window.script(size, 0) + typed.map((line) => `${line}\n`).join('');
    return window.sha256(new TextEncoder().encode(text.replace(/\n/g, '\r\n')));
  }, bytes, lines);
}

async function typeAtEnd(page, line) {
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+End');
  await typeKeys(page, `${line}\n`);
}

// When the tab is reloaded after the last key.
const moments = {
  'at once': async () => {},
  'while the store is written': (page) => storeIs(page, 'writing'),
  'while a store that never ends is on its way': async (page) => {
    await page.evaluate(() => { window.holdWrites = true; });
    await storeIs(page, 'writing');
  },
};

for (const megabytes of [6, 20]) {
  test(`a reload after typing into a ${megabytes} MB document brings back every line typed`,
       { timeout: 300000 }, async () => {
    const bytes = megabytes * 1024 * 1024;
    const page = await openPage(shared.browser, shared.server.url);
    await page.evaluateOnNewDocument(arrangeFaults);
    await reload(page);
    await pageReady(page);
    await addHelpers(page);
    await openLargeScript(page, bytes);
    const typed = [];
    for (const [moment, wait] of Object.entries(moments)) {
      const line = `Линия к ${typed.length + 1}, 2 // ${moment}`;
      await typeAtEnd(page, line);
      typed.push(line);
      await wait(page);
      await reload(page);
      await pageReady(page);
      assert.equal(await recoveryQuestion(page).count(), 0, moment);
      assert.equal(await page.title(), 'большой.txt - Контурин', moment);
      assert.equal(await savedDigest(page), await expectedDigest(page, bytes, typed), moment);
    }
    await page.close();
  });
}

test('where not even the edits fit, a reload offers the older copy as such or says it is lost',
     { timeout: 300000 }, async () => {
  const bytes = 6 * 1024 * 1024;
  for (const stored of [true, false]) {
    const page = await openPage(shared.browser, shared.server.url);
    await page.evaluateOnNewDocument(arrangeFaults);
    await reload(page);
    await pageReady(page);
    await addHelpers(page);
    if (stored) await openLargeScript(page, bytes);
    // A paste of another 6 MB just before the reload, whose store never ends.
    await locate(page, '.cm-content').focus();
    await press(page, 'Control+A');
    await page.evaluate((size) => {
      window.holdWrites = true;
      window.smallSessionStorage = true;
      const data = new DataTransfer();
      data.setData('text/plain', window.script(size, 1));
      const paste = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
      Object.defineProperty(paste, 'clipboardData', { value: data });
      document.querySelector('.cm-content').dispatchEvent(paste);
    }, bytes);
    await storeIs(page, 'writing');
    await reload(page);
    if (stored) {
      const question = recoveryQuestion(page);
      await question.waitFor();
      assert.equal(await editorText(page), '');
      const asked = await question.locator('p').textContent();
      assert.match(asked, /^Найден несохранённый текст документа «большой\.txt» от /);
      assert.match(asked, /\. Более поздние изменения не сохранились в браузере\. Восстановить\?$/);
      await button(question, 'Да').click();
      await pageReady(page);
      assert.equal(await savedDigest(page), await expectedDigest(page, bytes, []));
    } else {
      await pageReady(page);
      assert.equal(await recoveryQuestion(page).count(), 0);
      assert.equal(await editorText(page), '');
      assert.equal(await locate(page, '#storage-message').textContent(),
                   'Последние изменения не сохранились в браузере.');
    }
    await page.close();
  }
});
