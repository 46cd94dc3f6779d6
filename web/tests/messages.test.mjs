// The lines under the surface: what a command says there (a target or a link refused) outlives
// the passes after it until the script is edited; a faulty line's message keeps all the core
// wrote, a NUL of the script's text and what follows it too; a store the browser refuses says
// why, however the browser reports it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  chooseFiles, engine, launchBrowser, locate, message, openPage, pageReady, passCount, press,
  reload, renderNatively, replaceText, sharedBrowser, storeCount, typeKeys, waitForPicture,
  waitForStore, waitUntil,
} from './harness.mjs';

const shared = sharedBrowser();

const kNoRoom = 'Текст не сохраняется в браузере: браузер не даёт для него места';

async function countOf(page, signal) {
  return page.evaluate((name) => Number(document.documentElement.dataset[name] ?? 0), signal);
}

// Runs `act` and waits until the page's counter `signal` has gone up.
async function counted(page, signal, act) {
  const before = await countOf(page, signal);
  await act();
  await waitUntil(page,
    ([name, count]) => Number(document.documentElement.dataset[name] ?? 0) > count,
    [signal, before]);
}

const refusals = {
  'a target script with a faulty line': {
    act: (page) => counted(page, 'targetLoad', () => chooseFiles(
      page, () => locate(page, '#command-target').click(),
      [{ name: 'ошибка.txt', buffer: Buffer.from('Линия 1, 2, 3, 4\nНеведомое 5\n') }])),
    said: /^Образец не открыт: в его скрипте ошибка: .+ \(строка 2\)\.$/,
  },
  'a damaged link': {
    act: (page) => counted(page, 'link',
                           () => page.evaluate(() => { location.hash = 's=AAAA-не'; })),
    said: /^Ссылка не открыта: ссылка повреждена\.$/,
  },
};

test('a refused target\'s or link\'s message stays through the passes after it, until an edit',
     async () => {
  for (const [what, { act, said }] of Object.entries(refusals)) {
    const page = await openPage(shared.browser, shared.server.url);
    await replaceText(page, 'Линия 10, 10, 200, 150');
    await act(page);
    const text = await message(page);
    assert.match(text, said, what);
    for (const zoom of ['2', '1']) {
      const before = await passCount(page);
      await locate(page, '#zoom').fill(zoom);
      await waitForPicture(page, before);
      assert.equal(await message(page), text, `${what}, after a pass at zoom ${zoom}`);
    }
    const before = await passCount(page);
    await locate(page, '.cm-content').focus();
    await press(page, 'Control+End');
    await typeKeys(page, '\nОкружность 50, 50, 20');
    await waitForPicture(page, before);
    assert.equal(await message(page), '', `${what}, after an edit`);
    await page.close();
  }
});

test('a faulty line\'s message keeps a NUL of the script and what follows it', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const script = 'Линия 1, 2, 3, 4\nЖук\0Ёж 1, 2';
  await replaceText(page, script);
  const [native] = renderNatively(script).faults;
  assert.match(native, /Ёж 1, 2/i);
  assert.equal(await message(page), native);
  await page.close();
});

// Waits until a store that ended after `before` stores was refused.
function waitForRefusal(page, before) {
  return waitUntil(page, (count) => Number(document.documentElement.dataset.stores ?? 0) > count &&
    document.documentElement.dataset.store === 'failed', before);
}

// In every document of the tab, while `window.failStores` says how: 'request' fails the text's
// store on its request, as Firefox reports a full quota, before the transaction has an error of
// its own; 'firefox-full' refuses it as Firefox does once the origin's quota is full, with the
// error it also gives where storage is off, while the browser's estimate shows no room left.
function arrangeStoreFaults() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function failing(value, ...rest) {
    if (window.failStores === 'request' && this.name === 'texts') {
      // A second record of the same key: a genuine failure of a request, and of its transaction.
      put.call(this, value, ...rest);
      return this.add(value, ...rest);
    }
    return put.call(this, value, ...rest);
  };
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function refusing(...args) {
    if (window.failStores === 'firefox-full' && args[1] === 'readwrite') {
      throw new DOMException('A mutation operation was attempted on a database that did not ' +
                             'allow mutations.', 'InvalidStateError');
    }
    return transaction.apply(this, args);
  };
  const estimate = StorageManager.prototype.estimate;
  StorageManager.prototype.estimate = async function full() {
    const real = await estimate.call(this);
    return window.failStores === 'firefox-full' ? { ...real, usage: real.quota - 16 } : real;
  };
}

test('a refused store says why: the request\'s own reason, and want of room as such', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await page.evaluateOnNewDocument(arrangeStoreFaults);
  await reload(page);
  await pageReady(page);
  const storage = locate(page, '#storage-message');
  const cases = [
    { how: 'request',
      reason: (text) => assert.match(text, /^Текст не сохраняется в браузере: \S.*\S$/) },
    { how: 'firefox-full', reason: (text) => assert.equal(text, kNoRoom) },
  ];
  for (const [i, { how, reason }] of cases.entries()) {
    await page.evaluate((h) => { window.failStores = h; }, how);
    const before = await storeCount(page);
    await locate(page, '.cm-content').focus();
    await press(page, 'Control+End');
    await typeKeys(page, `\nЛиния ${i}, 1, 2, 3`);
    await waitForRefusal(page, before);
    const text = await storage.textContent();
    reason(text);
    assert.doesNotMatch(text, /null|отключено/, how);
    await page.evaluate(() => { window.failStores = null; });
    const kept = await storeCount(page);
    await typeKeys(page, ' // снова');
    await waitForStore(page, kept);
    assert.equal(await storage.textContent(), '', how);
  }
  await page.close();
});

// Room for 10 MB: Firefox gives an origin a fifth of its storage's limit, and no less than 10 MB;
// Chromium is told the origin's quota.
const kRoom = 10 * 1024 * 1024;

test('a store into a full quota says the browser has no room for it', async () => {
  const browser = await launchBrowser({
    firefoxPrefs: { 'dom.quotaManager.temporaryStorage.fixedLimit': 5 * kRoom / 1024 },
  });
  try {
    const page = await openPage(browser, shared.server.url);
    if (engine === 'chromium') {
      const session = await page.createCDPSession();
      await session.send('Storage.overrideQuotaForOrigin',
                         { origin: new URL(shared.server.url).origin, quotaSize: kRoom });
    }
    const stores = await storeCount(page);
    // Letters that do not repeat, which no compression makes fit: twice the room in UTF-16.
    await page.evaluate((characters) => {
      let seed = 1;
      const lines = [];
      for (let size = 0; size < characters; size += 80) {
        let line = '// ';
        for (let i = 0; i < 77; ++i) {
          seed = (seed * 1103515245 + 12345) & 0x7fffffff;
          line += String.fromCharCode(0x430 + ((seed >> 16) & 31));
        }
        lines.push(line);
      }
      const data = new DataTransfer();
      data.items.add(new File([lines.join('\n')], 'большой.txt', { type: 'text/plain' }));
      document.querySelector('.kt-pane').dispatchEvent(
        new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, kRoom);
    await waitForRefusal(page, stores);
    const storage = locate(page, '#storage-message');
    assert.equal(await storage.textContent(), kNoRoom, 'the first store');
    // Firefox once refused the next store otherwise than the first.
    const again = await storeCount(page);
    await locate(page, '.cm-content').focus();
    await typeKeys(page, '// ещё');
    await waitForRefusal(page, again);
    assert.equal(await storage.textContent(), kNoRoom, 'the next store');
  } finally {
    await browser.close();
  }
});
