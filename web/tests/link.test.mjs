// A script by link (Поделиться) and on paper (Печать…): the link's round trip, its question
// about unsaved text, damaged, foreign and crafted links, a script too long for one, and what
// the print style sheet shows.
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { test } from 'node:test';

import {
  button, chooseFiles, editorText, emulateMedia, locate, message, openPage, pasteOverText,
  replaceText, sharedBrowser, waitUntil,
} from './harness.mjs';

const shared = sharedBrowser();

// Every kind of character the language's scripts hold.
const kScript = '// Ёлка и ёж: комментарий\nЦвет_закраски КРАСНЫЙ\nПрямоугольник 10, 20, 110, 120\n' +
  'Линия 0, 0, 30, 40 // хвост\n\nОкружность 200, 200, 50';
const kTarget = 'Линия 5, 5, 100, 100';

async function linkCount(page) {
  return page.evaluate(() => Number(document.documentElement.dataset.link ?? 0));
}

async function share(page) {
  await locate(page, '#command-share').click();
  await waitUntil(page, () => /Ссылка/.test(document.getElementById('message').textContent) ||
    /Скопируйте/.test(document.getElementById('message').textContent));
  return page.evaluate(() => location.href);
}

// Goes to the address's fragment in the same tab and waits until the page has read it.
async function followFragment(page, fragment) {
  const before = await linkCount(page);
  await page.evaluate((f) => { location.hash = f; }, fragment);
  await waitUntil(page, (count) => Number(document.documentElement.dataset.link ?? 0) > count,
                             before);
}

function base64Url(bytes) {
  return Buffer.from(bytes).toString('base64url');
}

test('a shared link brings the script and its target to a fresh tab, unsaved and untitled', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, kTarget);
  // The target: the script now in the editor, as a file.
  await chooseFiles(page, () => locate(page, '#command-target').click(),
                    [{ name: 'образец.txt', buffer: Buffer.from(`${kTarget}\r\n`) }]);
  await waitUntil(page, () => document.documentElement.dataset.target === 'script');
  await replaceText(page, kScript);
  const address = await share(page);
  assert.match(address, /#s=[A-Za-z0-9_-]+&t=[A-Za-z0-9_-]+$/);

  const other = await openPage(shared.browser, shared.server.url);
  await followFragment(other, new URL(address).hash);
  await waitUntil(other, () => document.documentElement.dataset.target === 'script');
  // As Открыть gives the saved file: each line ended, CR LF in the file, LF in the editor.
  assert.equal(await editorText(other), `${kScript}\n`);
  assert.equal(await other.title(), 'Контурин');
  assert.match(await locate(other, '#coordinates').textContent(), /^совпадение \d+,\d %, частей \d+ из \d+$/);
  // Taken: the address no longer holds it.
  assert.equal(await other.evaluate(() => location.hash), '');
  await page.close();
  await other.close();
});

test('a link asks about unsaved text first; Отмена keeps it', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, kTarget);
  const address = await share(page);
  await page.evaluate(() => history.replaceState(null, '', location.pathname));
  await pasteOverText(page, 'Линия 1, 1, 2, 2');
  const before = await linkCount(page);
  await page.evaluate((hash) => { location.hash = hash; }, new URL(address).hash);
  const question = locate(page, 'dialog.kt-dialog', { hasText: 'Сохранить изменения?' });
  await button(question, 'Отмена').click();
  await waitUntil(page, (count) => Number(document.documentElement.dataset.link ?? 0) > count,
                             before);
  assert.equal(await editorText(page), 'Линия 1, 1, 2, 2');

  await page.evaluate(() => { location.hash = ''; });
  await page.evaluate((hash) => { location.hash = hash; }, new URL(address).hash);
  await button(question, 'Нет').click();
  await waitUntil(page, (text) => [...document.querySelectorAll('.cm-line')]
    .map((l) => l.textContent).join('\n') === text, `${kTarget}\n`);
  await page.close();
});

test('damaged, foreign and crafted links change nothing and say why', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, kTarget);
  const bomb = base64Url(deflateRawSync(Buffer.alloc(8 * 1024 * 1024, 0x41)));
  for (const [fragment, reason] of [
    ['s=AAAA-not-deflate', /повреждена/],
    ['s=%%%', /повреждена/],
    [`s=${base64Url(deflateRawSync(Buffer.from([0xff, 0xfe, 0x80])))}`, /повреждена/],
    ['section-2', /нет скрипта/],
    [`s=${bomb}`, /длиннее 1024 КБ/],
  ]) {
    await followFragment(page, fragment);
    assert.match(await locate(page, '#message').textContent(), reason, fragment.slice(0, 20));
    assert.equal(await editorText(page), kTarget);
  }
  await page.close();
});

test('a script too long for a link gets a message, and the address stays as it was', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  // Numbers from a generator with no pattern deflate could use.
  let seed = 7;
  const random = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % 543; };
  const lines = Array.from({ length: 6000 }, () => `Линия ${random()}, ${random()}, ${random()}, ${random()}`);
  await replaceText(page, lines.join('\n'));
  await locate(page, '#command-share').click();
  await waitUntil(page, () => /Ссылка не создана/.test(document.getElementById('message').textContent));
  assert.match(await locate(page, '#message').textContent(), /длиннее 32 КБ/);
  assert.equal(await page.evaluate(() => location.hash), '');
  await page.close();
});

test('on paper: the name, the picture at a whole scale with sharp pixels, the numbered script', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  // A sheet of 200 x 150, as a link brings one.
  await followFragment(page, `s=${base64Url(deflateRawSync(Buffer.from(kScript)))}&w=200x150`);
  await waitUntil(page, () => document.getElementById('surface').width === 200 &&
    document.documentElement.dataset.pass === 'drawn');
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await emulateMedia(page, 'print');
  assert.equal(await locate(page, '.kt-toolbar').isVisible(), false);
  assert.equal(await locate(page, '#editor').isVisible(), false);
  assert.equal(await locate(page, '#print-name').textContent(), 'Без имени');
  const image = locate(page, '#print-picture');
  // 680 / 200: three times.
  assert.equal(await image.evaluate((i) => [i.dataset.scale, i.getBoundingClientRect().width,
                                             getComputedStyle(i).imageRendering].join(' ')),
               '3 600 pixelated');
  const items = locate(page, '#print-script li');
  assert.equal(await items.count(), kScript.split('\n').length);
  assert.equal(await items.nth(0).textContent(), '// Ёлка и ёж: комментарий');
  await emulateMedia(page, 'screen');
  assert.equal(await locate(page, '#print').isVisible(), false);
  await page.close();
});
