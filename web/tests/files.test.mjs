// Script files through the page: Open then Save writes what the desktop program writes (CR LF
// after every line, the content cut at byte 26, a byte-order mark kept); leaving with unsaved
// changes asks first.
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { test } from 'node:test';

import {
  button, chooseFiles, closeTab, download, locate, message, openPage, passCount, press,
  readSurface, reload, renderNatively, replaceText, setSurfaceSize, sharedBrowser, typeKeys,
  waitForPicture, waitUntil,
} from './harness.mjs';
import { pictureDifference } from './png.mjs';

const shared = sharedBrowser();

const bytes = (...parts) => Buffer.concat(parts.map((p) => (typeof p === 'string' ? Buffer.from(p, 'utf8') : Buffer.from(p))));

const files = [
  { name: 'CR LF, kept byte for byte', file: bytes('Окружность 100, 100, 50\r\nЛиния к 300, 200\r\n'),
    saved: bytes('Окружность 100, 100, 50\r\nЛиния к 300, 200\r\n') },
  { name: 'LF', file: bytes('Окружность 100, 100, 50\nЛиния к 300, 200\n'),
    saved: bytes('Окружность 100, 100, 50\r\nЛиния к 300, 200\r\n') },
  { name: 'CR, no break after the last line', file: bytes('Окружность 100, 100, 50\rЛиния к 300, 200'),
    saved: bytes('Окружность 100, 100, 50\r\nЛиния к 300, 200\r\n') },
  { name: 'mixed breaks and empty lines', file: bytes('\r\nA\nB\r\rC\r\n\r\n'),
    saved: bytes('\r\nA\r\nB\r\n\r\nC\r\n\r\n') },
  { name: 'cut by byte 26', file: bytes('Окружность 100, 100, 50\r\nЛиния', [26], ' к 300, 200\r\nЭллипс\r\n'),
    saved: bytes('Окружность 100, 100, 50\r\nЛиния\r\n') },
  { name: 'a byte-order mark', file: bytes([0xef, 0xbb, 0xbf], 'Окружность 100, 100, 50\n'),
    saved: bytes([0xef, 0xbb, 0xbf], 'Окружность 100, 100, 50\r\n') },
  { name: 'invalid UTF-8 saved as the replacement character', file: bytes('Линия', [0xff], '\r\n'),
    saved: bytes('Линия', [0xef, 0xbf, 0xbd], '\r\n') },
  { name: 'an empty file', file: bytes(''), saved: bytes('') },
];

// A page without the File System Access pickers: Open takes a file input, Save downloads.
async function pageWithoutPickers() {
  const page = await openPage(shared.browser, shared.server.url);
  await page.evaluateOnNewDocument(() => {
    delete window.showOpenFilePicker;
    delete window.showSaveFilePicker;
  });
  await reload(page);
  await waitUntil(page, () => document.documentElement.dataset.ready === 'true');
  await setSurfaceSize(page, 543, 441);
  return page;
}

async function openFile(page, name, content) {
  const before = await passCount(page);
  await chooseFiles(page, () => locate(page, '#command-open').click(), [{ name, buffer: content }]);
  await waitForPicture(page, before);
}

async function savedBytes(page) {
  const { name, path, bytes } = await download(page, () => press(page, 'Control+S'));
  rmSync(path);
  return { name, bytes };
}

test('Open then Save writes each file as the desktop program does', async () => {
  const page = await pageWithoutPickers();
  for (const { name, file, saved } of files) {
    await openFile(page, 'скрипт.txt', file);
    const result = await savedBytes(page);
    assert.equal(result.name, 'скрипт.txt', name);
    assert.deepEqual([...result.bytes], [...saved], name);
  }
  assert.equal(await page.title(), 'скрипт.txt - Контурин');
  await page.close();
});

test('an opened file is drawn at zoom 1, and its fault is reported', async () => {
  const page = await pageWithoutPickers();
  let before = await passCount(page);
  await locate(page, '#zoom').fill('3');
  await waitForPicture(page, before);
  const script = 'Окружность 100, 100, 50\r\nЛиния 1, 2\r\nОкружность 200, 200, 50\r\n';
  await openFile(page, 'faulty.txt', Buffer.from(script));
  assert.equal(await locate(page, '#zoom').inputValue(), '1');
  assert.equal(await locate(page, '#message').textContent(), 'Ошибка в команде Линия (строка 2)');
  const native = renderNatively(script);
  assert.equal(pictureDifference(await readSurface(page), native.picture), null);
  // The opening pass reports the fault but does not remember it: the next repaint reports it.
  before = await passCount(page);
  await locate(page, '#zoom').fill('2');
  await waitForPicture(page, before);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.outcome), '2');
  await page.close();
});


test('leaving the page asks first while there are unsaved changes, and only then', async () => {
  const changed = await openPage(shared.browser, shared.server.url);
  await locate(changed, '.cm-content').focus();
  await typeKeys(changed, 'Линия 1, 2, 3, 4');
  assert.deepEqual(await closeTab(changed), ['beforeunload']);

  const saved = await pageWithoutPickers();
  await locate(saved, '.cm-content').focus();
  await typeKeys(saved, 'Линия 1, 2, 3, 4');
  await savedBytes(saved);
  assert.deepEqual(await closeTab(saved), []);
});

test('once loaded, the page opens again and draws without a network', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
  await replaceText(page, 'Окружность 100, 100, 50');
  await shared.server.setOffline(true);
  try {
    await reload(page);
    await waitUntil(page, () => document.documentElement.dataset.ready === 'true');
    await setSurfaceSize(page, 543, 441);
    const native = renderNatively('Окружность 100, 100, 50');
    assert.equal(pictureDifference(await readSurface(page), native.picture), null);
    // An example opens offline too.
    const before = await passCount(page);
    await locate(page, '#examples').selectOption('house');
    await button(page, 'Нет').click();
    await waitForPicture(page, before);
    assert.equal(await page.title(), 'house.txt - Контурин');
  } finally {
    await shared.server.setOffline(false);
  }
  await page.close();
});
