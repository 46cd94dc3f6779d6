// A first visit opens with the house example, untitled, unchanged and drawn, and a hint on the
// keys above the editor; the hint goes at the first change, and a later visit has neither.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import {
  editorText, openPage, pageReady, passCount, readSurface, recoveryQuestion,
  repoRoot, setSurfaceSize, sharedBrowser, storeCount, typeKeys, waitForPicture, waitForStore,
} from './harness.mjs';
import { kDatabase } from '../page/src/documentStore.js';
import { pictureDifference, readPng } from './png.mjs';

const shared = sharedBrowser();
const house = readPng(join(repoRoot, 'examples/house.png'));

// The last line of the house example's file, which the editor shows only when it is tall enough.
const houseEnd = readFileSync(join(repoRoot, 'examples/house.txt'), 'utf8').trimEnd().split('\n').pop();

// A new tab with what the browser keeps, tall enough for the editor to show the whole example.
async function tallTab(url) {
  const page = await shared.browser.context.newPage();
  await page.setViewportSize({ width: 1000, height: 1200 });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  return page;
}

// A new tab with nothing kept. Storage is cleared from a file of the page's origin that runs no
// script, so that nothing of the page writes after it.
async function firstVisit() {
  const page = await shared.browser.context.newPage();
  await page.goto(new URL('konturin.svg', shared.server.url).href);
  await page.evaluate((database) => {
    localStorage.clear();
    sessionStorage.clear();
    return new Promise((done) => {
      const request = indexedDB.deleteDatabase(database);
      request.onsuccess = done;
      request.onerror = done;
    });
  }, kDatabase);
  await page.close();
  const tab = await tallTab(shared.server.url);
  await pageReady(tab);
  await setSurfaceSize(tab, house.width, house.height);
  return tab;
}

function hintShown(page) {
  return page.evaluate(() => !document.getElementById('first-visit-hint').hidden);
}

// The house as the examples menu opens it, in a tab of its own.
async function houseFromMenu() {
  const page = await openPage(shared.browser, shared.server.url);
  await page.setViewportSize({ width: 1000, height: 1200 });
  const before = await passCount(page);
  await page.locator('#examples').selectOption('house');
  await waitForPicture(page, before);
  const text = await editorText(page);
  await page.close();
  assert.ok(text.trimEnd().endsWith(houseEnd), 'the editor shows the whole example');
  return text;
}

test('a first visit opens with the house example, untitled, unchanged and drawn', async () => {
  const menuText = await houseFromMenu();
  const page = await firstVisit();
  assert.equal(await editorText(page), menuText);
  assert.equal(await page.title(), 'Контурин');
  assert.equal(pictureDifference(await readSurface(page), house), null);
  assert.equal(await page.locator('#message').textContent(), '');
  // Unchanged: another example opens without asking about changes.
  const before = await passCount(page);
  await page.locator('#examples').selectOption('flower');
  await waitForPicture(page, before);
  assert.equal(await page.locator('dialog').count(), 0);
  assert.equal(await page.title(), 'flower.txt - Контурин');
  await page.close();
});

test('the first visit\'s hint names the keys the page binds to redraw and help', async () => {
  const page = await firstVisit();
  assert.equal(await hintShown(page), true);
  const hint = await page.locator('#first-visit-hint').textContent();
  for (const command of ['redraw', 'help']) {
    const title = await page.locator(`#command-${command}`).getAttribute('title');
    for (const key of title.match(/\(([^)]*)\)/)[1].split(', ')) {
      assert.ok(hint.includes(key), `${key} of «${title}» in «${hint}»`);
    }
  }
  await page.close();
});

// Each way the document first changes, and what it leaves in the editor.
const firstChanges = [
  { name: 'an edit', run: (page) => typeKeys(page, 'Ж'), text: (house) => `Ж${house}` },
  { name: 'an example', text: () => null,
    run: (page) => page.locator('#examples').selectOption('target') },
  { name: 'New', text: () => '', run: async (page) => {
    await page.locator('#command-new').click();
    await page.locator('dialog.kt-dialog button', { hasText: 'Да' }).click();
  } },
];

for (const { name, run, text } of firstChanges) {
  test(`the hint goes at the first change: ${name}`, async () => {
    const page = await firstVisit();
    const houseText = await editorText(page);
    const before = await passCount(page);
    await run(page);
    await waitForPicture(page, before);
    assert.equal(await hintShown(page), false);
    const expected = text(houseText);
    if (expected !== null) assert.equal(await editorText(page), expected);
    await page.close();
  });
}

test('a reload of the first visit\'s tab brings the example back without the hint', async () => {
  const page = await firstVisit();
  const houseText = await editorText(page);
  await page.reload();
  await pageReady(page);
  assert.equal(await editorText(page), houseText);
  assert.equal(await page.title(), 'Контурин');
  assert.equal(await hintShown(page), false);
  await page.close();
});

test('a new tab after a closed tab\'s changes offers them, and shows no example or hint', async () => {
  const page = await firstVisit();
  const before = await storeCount(page);
  await typeKeys(page, 'Ж');
  await waitForStore(page, before);
  await page.close();

  const tab = await tallTab(shared.server.url);
  await recoveryQuestion(tab).getByRole('button', { name: 'Нет', exact: true }).click();
  await pageReady(tab);
  assert.equal(await editorText(tab), '');
  assert.equal(await hintShown(tab), false);
  await tab.close();
});

test('a new tab with a link opens its script, with no example or hint', async () => {
  // Clears what the browser keeps; the tab leaves nothing behind.
  await (await firstVisit()).close();
  const script = Buffer.from('Линия 1, 2, 3, 4');
  const tab = await tallTab(
    `${shared.server.url}#s=${deflateRawSync(script).toString('base64url')}`);
  await tab.waitForFunction(() => Number(document.documentElement.dataset.link ?? 0) > 0);
  await pageReady(tab);
  assert.match(await editorText(tab), /^Линия 1, 2, 3, 4\n?$/);
  assert.equal(await hintShown(tab), false);
  await tab.close();
});

test('a first tab closed without an edit leaves nothing: the next new tab is a first visit', async () => {
  const page = await firstVisit();
  const houseText = await editorText(page);
  await page.close();
  const tab = await tallTab(shared.server.url);
  await pageReady(tab);
  assert.equal(await tab.locator('dialog').count(), 0);
  assert.equal(await editorText(tab), houseText);
  assert.equal(await hintShown(tab), true);
  await tab.close();
});
