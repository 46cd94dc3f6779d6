// What the browser keeps: each tab its own document (text, file name, whether it changed), back
// after a reload of that tab; the unsaved work of closed tabs offered to a new tab, newest first,
// where "Нет" deletes it and Escape or the close button keeps it; a store the browser refuses
// said in the message line, its stale copy never back as current (reloads.test.mjs has large
// documents); the page's old storage offered once.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  button, closeTab, closeTabForGood, editorText, installClock, launchBrowser, locate, message,
  openPage, openTab, pageReady, press, recoveryQuestion, reload, replaceText, sharedBrowser,
  storeCount, typeKeys, waitForStore, waitUntil,
} from './harness.mjs';

const shared = sharedBrowser();

// Closes the tab as a user who answers "leave", and waits until the next tab sees it closed.
const leave = (page) => closeTabForGood(shared, page);

// Drops a file on the page, as the user would, and waits until it is kept.
async function dropFile(page, name, text) {
  const stores = await storeCount(page);
  await page.evaluate(([n, t]) => {
    const data = new DataTransfer();
    data.items.add(new File([t], n, { type: 'text/plain' }));
    document.querySelector('.kt-pane').dispatchEvent(
      new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, [name, text]);
  await waitForStore(page, stores);
}

async function typeAndKeep(page, text) {
  const stores = await storeCount(page);
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+End');
  await typeKeys(page, text);
  await waitForStore(page, stores);
}

// Whether closing the tab would ask first, that is, whether its document has unsaved changes.
async function asksBeforeLeaving(page) {
  return (await closeTab(page)).includes('beforeunload');
}

// A new tab that is offered nothing: no question, and no unsaved work in it (a tab that finds
// nothing kept at all opens with the first visit's example, unchanged).
async function assertNothingOffered() {
  const page = await openTab(shared.browser, shared.server.url);
  await pageReady(page);
  assert.equal(await recoveryQuestion(page).count(), 0);
  assert.equal(await asksBeforeLeaving(page), false);
}

// A new tab, answering the first question it is asked with `answer(question)`.
async function answerInNewTab(answer, browser = shared.browser) {
  const page = await openTab(browser, shared.server.url);
  const question = recoveryQuestion(page);
  await question.waitFor();
  const text = await question.locator('p').textContent();
  await answer(question, page);
  return { page, text };
}

const yes = (question) => button(question, 'Да').click();
const no = (question) => button(question, 'Нет').click();
const escape = (question, page) => press(page, 'Escape');
const closeBox = (question) => button(question, 'Закрыть').click();

test('two closed tabs: both offered, newest first, each back byte for byte with its name', async () => {
  // Spaces at the ends of lines, a tab, empty lines and letters beyond Cyrillic: kept as typed.
  const first = 'Окружность 100, 100, 50  \n\n\tЛиния к 1, 2 // ё € 😀';
  const second = '// второй\nЭллипс 1, 2, 3, 4\n';
  const one = await openPage(shared.browser, shared.server.url);
  await dropFile(one, 'первый.txt', 'Окружность 100, 100, 50\r\n');
  await replaceText(one, first);
  await waitForStore(one, 0);
  const two = await openTab(shared.browser, shared.server.url);
  await pageReady(two);
  assert.equal(await recoveryQuestion(two).count(), 0, 'the first tab is still open');
  const stores = await storeCount(two);
  await replaceText(two, second);
  await waitForStore(two, stores);
  await leave(one);
  await leave(two);

  const takesSecond = await answerInNewTab(yes);
  assert.match(takesSecond.text, /^Найден несохранённый текст документа «Новый документ» от \d\d\.\d\d\.\d{4} \d\d:\d\d\. Восстановить\?$/);
  await pageReady(takesSecond.page);
  assert.equal(await editorText(takesSecond.page), second);

  const takesFirst = await answerInNewTab(yes);
  assert.match(takesFirst.text, /«первый\.txt»/);
  await pageReady(takesFirst.page);
  assert.equal(await editorText(takesFirst.page), first);
  assert.equal(await takesFirst.page.title(), 'первый.txt - Контурин');

  // Each tab holds its copy now, still changed: none is offered again.
  await assertNothingOffered();
  assert.equal(await asksBeforeLeaving(takesFirst.page), true);
  assert.equal(await asksBeforeLeaving(takesSecond.page), true);
});

test('a reload brings back the tab\'s own document, not another tab\'s', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await dropFile(page, 'свой.txt', 'Окружность 100, 100, 50\r\n');
  const other = await openTab(shared.browser, shared.server.url);
  await pageReady(other);
  await replaceText(other, 'Линия 5, 5, 6, 6');
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+End');
  await typeKeys(page, 'Линия к 1, 2');
  // At once, before the pause after typing: what waits is stored as the page goes.
  await reload(page);
  await pageReady(page);
  assert.equal(await editorText(page), 'Окружность 100, 100, 50\nЛиния к 1, 2');
  assert.equal(await page.title(), 'свой.txt - Контурин');
  assert.equal(await recoveryQuestion(page).count(), 0);
  assert.equal(await asksBeforeLeaving(page), true);
  await other.close();
});

test('"Нет" deletes a closed tab\'s copy; Escape and the close button keep it', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await typeAndKeep(page, 'Окружность 10, 10, 5');
  await leave(page);
  for (const keep of [escape, closeBox]) {
    const { page: tab } = await answerInNewTab(keep);
    await pageReady(tab);
    assert.equal(await editorText(tab), '');
    await tab.close();
  }
  const { page: tab } = await answerInNewTab(no);
  await pageReady(tab);
  assert.equal(await editorText(tab), '');
  await tab.close();
  await assertNothingOffered();
});

test('Save, New and Open each end the copy of unsaved work', async () => {
  const endings = {
    'Save': async (page) => {
      await page.evaluate(() => {
        window.showSaveFilePicker = async () => {
          const folder = await navigator.storage.getDirectory();
          return folder.getFileHandle('сохранённый.txt', { create: true });
        };
      });
      await press(page, 'Control+S');
    },
    'New': async (page) => {
      await locate(page, '#command-new').click();
      await button(page, 'Да').click();
    },
    'Open, its changes declined': async (page) => {
      await locate(page, '#examples').selectOption('house');
      await button(page, 'Нет').click();
    },
  };
  for (const [how, end] of Object.entries(endings)) {
    const page = await openPage(shared.browser, shared.server.url);
    await typeAndKeep(page, 'Окружность 10, 10, 5');
    const stores = await storeCount(page);
    await end(page);
    await waitForStore(page, stores);
    await closeTab(page);
    const tab = await openTab(shared.browser, shared.server.url);
    await pageReady(tab);
    assert.equal(await recoveryQuestion(tab).count(), 0, how);
    await tab.close();
  }
});

test('a store the browser refuses says so, and a reload still brings back the text the tab showed', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  // The browser's quota, run out whenever the test says so.
  await page.evaluateOnNewDocument(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function refusing(...args) {
      if (window.refuseStores && this.name === 'texts') {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      return put.apply(this, args);
    };
  });
  await reload(page);
  await pageReady(page);
  const message = locate(page, '#storage-message');
  await typeAndKeep(page, 'Окружность 10, 10, 5');

  await page.evaluate(() => { window.refuseStores = true; });
  await typeKeys(page, '\nЛиния 1, 2, 3, 4');
  await assert.doesNotReject(message.filter({ hasText: 'Текст не сохраняется в браузере: ' }).waitFor());
  assert.equal(await message.textContent(), 'Текст не сохраняется в браузере: браузер не даёт для него места');
  // Storage works again: the next change is kept and the message goes.
  await page.evaluate(() => { window.refuseStores = false; });
  await typeAndKeep(page, '\nЛиния 5, 6, 7, 8');
  assert.equal(await message.textContent(), '');

  await page.evaluate(() => { window.refuseStores = true; });
  await typeKeys(page, '\nЭллипс 1, 2, 3, 4');
  await message.filter({ hasText: 'Текст не сохраняется' }).waitFor();
  // Leaving still asks; a reload brings back the text the tab showed, which the page left in
  // the tab's session storage as it went, and not the older copy stored before the refusal.
  assert.deepEqual(await reload(page), ['beforeunload']);
  await pageReady(page);
  assert.equal(await recoveryQuestion(page).count(), 0);
  assert.equal(await editorText(page),
               'Окружность 10, 10, 5\nЛиния 1, 2, 3, 4\nЛиния 5, 6, 7, 8\nЭллипс 1, 2, 3, 4');
  await page.close();
});

// window.sha256(bytes) in the page, so that 50 MB need not cross to the test.
function addDigest(page) {
  return page.addScriptTag({
    content: `window.sha256 = async (bytes) => [...new Uint8Array(
      await crypto.subtle.digest('SHA-256', bytes))].map((b) => b.toString(16).padStart(2, '0')).join('');`,
  });
}

test('a 50 MB script is kept and brought back whole', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const typed = '// конец';
  await addDigest(page);
  const made = await page.evaluate(async (last) => {
    const lines = [];
    let size = 0;
    for (let i = 0; size < 50 * 1024 * 1024; ++i) {
      const line = `// строка ${i}: ${'жук '.repeat(i % 40)}${(i * 7919) % 104729}`;
      lines.push(line);
      size += new TextEncoder().encode(line).length + 2;
    }
    window.bigScript = `${lines.join('\r\n')}\r\n`;
    // As Save writes it after the typed line: every line followed by CR LF.
    const bytes = new TextEncoder().encode(`${window.bigScript}${last}\r\n`);
    return { size, digest: await window.sha256(bytes) };
  }, typed);
  assert.ok(made.size >= 50 * 1024 * 1024);
  let stores = await storeCount(page);
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File([window.bigScript], 'большой.txt', { type: 'text/plain' }));
    document.querySelector('.kt-pane').dispatchEvent(
      new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  });
  await waitForStore(page, stores);
  await typeAndKeep(page, typed);
  assert.equal(await locate(page, '#storage-message').textContent(), '');

  await reload(page);
  await pageReady(page);
  assert.equal(await page.title(), 'большой.txt - Контурин');
  await page.evaluate(async () => {
    const folder = await navigator.storage.getDirectory();
    const handle = await folder.getFileHandle('большой.txt', { create: true });
    window.showSaveFilePicker = async () => handle;
    // Save writes through a picker only where the browser has both (Firefox has neither).
    window.showOpenFilePicker ??= async () => { throw new DOMException('', 'AbortError'); };
  });
  stores = await storeCount(page);
  await press(page, 'Control+S');
  await waitForStore(page, stores);
  await addDigest(page);
  const saved = await page.evaluate(async () => {
    const folder = await navigator.storage.getDirectory();
    const file = await (await folder.getFileHandle('большой.txt')).getFile();
    return window.sha256(new Uint8Array(await file.arrayBuffer()));
  });
  assert.equal(saved, made.digest);
  await page.close();
});

test('the page\'s old storage is offered once, then its keys are gone', async () => {
  const kept = { 'konturin.text': 'Линия 1, 1, 2, 2\nЭллипс 5, 5, 20, 20', 'konturin.name': 'старый.txt' };
  const cases = [
    { changed: '1', offered: true },
    // Saved in its file already: nothing to offer.
    { changed: '0', offered: false },
  ];
  for (const { changed, offered } of cases) {
    const page = await openPage(shared.browser, shared.server.url);
    await page.evaluate((keys) => {
      for (const [key, value] of Object.entries(keys)) localStorage.setItem(key, value);
    }, { ...kept, 'konturin.changed': changed });
    if (offered) {
      const { page: first, text } = await answerInNewTab(escape);
      assert.match(text, /«старый\.txt»/);
      await pageReady(first);
      assert.deepEqual(await first.evaluate(() => Object.keys(localStorage)), []);
      await first.close();
      // Kept by Escape: offered again, now as a closed tab's document.
      const { page: second } = await answerInNewTab(yes);
      await pageReady(second);
      assert.equal(await editorText(second), kept['konturin.text']);
      assert.equal(await second.title(), 'старый.txt - Контурин');
      await second.close();
    } else {
      const tab = await openTab(shared.browser, shared.server.url);
      await pageReady(tab);
      assert.equal(await recoveryQuestion(tab).count(), 0);
      assert.deepEqual(await tab.evaluate(() => Object.keys(localStorage)), []);
      await tab.close();
    }
    await page.close();
  }
});

test('a killed browser loses no more than the last 2 s of typing', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'konturin-killed-'));
  let browser = await launchBrowser({ profile });
  try {
    const page = await openPage(browser, shared.server.url);
    const clock = await installClock(page);
    await locate(page, '.cm-content').focus();
    const typed = 'Окружность 100, 100, 50\nЛиния к 1, 2';
    const stores = await storeCount(page);
    await typeKeys(page, typed);
    // The time under test, on the test's clock: two seconds after the last key the text is on
    // its way to the browser's storage, and once there it outlives a kill.
    await clock.runFor(2000);
    await waitForStore(page, stores);
    await browser.kill();
    browser = await launchBrowser({ profile });
    const { page: restored } = await answerInNewTab(yes, browser);
    await pageReady(restored);
    assert.equal(await editorText(restored), typed);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
