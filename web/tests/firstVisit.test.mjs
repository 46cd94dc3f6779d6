// A first visit opens with the house example, untitled, unchanged and drawn, and a hint on the
// keys above the editor; the hint goes at the first change, and a later visit has neither.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import {
  button, closeTabForGood, editorText, locate, openPage, pageReady, passCount,
  readSurface, recoveryQuestion, reload, repoRoot, sharedBrowser, storeCount, typeKeys, waitForPicture, waitForStore, waitUntil,
} from './harness.mjs';
import { pictureDifference, readPng } from './png.mjs';

const shared = sharedBrowser();
const housePicture = readPng(join(repoRoot, 'examples/house.png'));
// The last line of the house example's file.
const houseEnd = readFileSync(join(repoRoot, 'examples/house.txt'), 'utf8').trimEnd().split('\n').pop();
// Tall enough for the editor to show the whole example.
const kTall = { width: 1000, height: 1200 };

async function firstVisit() {
  const page = await openPage(shared.browser, shared.server.url,
                              { width: housePicture.width, height: housePicture.height,
                                firstVisit: true });
  await page.setViewport(kTall);
  return page;
}

// A new tab with what the browser keeps.
async function newTab(url) {
  const page = await shared.browser.context.newPage();
  await page.setViewport(kTall);
  await page.goto(url);
  await waitUntil(page, () => document.documentElement.dataset.ready === 'true');
  return page;
}

const closeForGood = (page) => closeTabForGood(shared, page);

// The editor's text once it shows the house's last line: it shows only the lines in view.
async function houseText(page) {
  await waitUntil(page, (end) => [...document.querySelectorAll('.cm-line')]
    .some((line) => line.textContent === end), houseEnd);
  return editorText(page);
}

function hintShown(page) {
  return page.evaluate(() => !document.getElementById('first-visit-hint').hidden);
}

// The house as the examples menu opens it, in a tab of its own.
async function houseFromMenu() {
  const page = await openPage(shared.browser, shared.server.url);
  await page.setViewport(kTall);
  const before = await passCount(page);
  await locate(page, '#examples').selectOption('house');
  await waitForPicture(page, before);
  const text = await houseText(page);
  await page.close();
  return text;
}

test('a first visit opens with the house example, untitled, unchanged and drawn', async () => {
  const menuText = await houseFromMenu();
  const page = await firstVisit();
  assert.equal(await houseText(page), menuText);
  assert.equal(await page.title(), 'Контурин');
  assert.equal(pictureDifference(await readSurface(page), housePicture), null);
  assert.equal(await locate(page, '#message').textContent(), '');
  // Unchanged: another example opens without asking about changes.
  const before = await passCount(page);
  await locate(page, '#examples').selectOption('flower');
  await waitForPicture(page, before);
  assert.equal(await locate(page, 'dialog').count(), 0);
  assert.equal(await page.title(), 'flower.txt - Контурин');
  await page.close();
});

test('the first visit\'s hint names the keys the page binds to redraw and help', async () => {
  const page = await firstVisit();
  assert.equal(await hintShown(page), true);
  const hint = await locate(page, '#first-visit-hint').textContent();
  for (const command of ['redraw', 'help']) {
    const title = await locate(page, `#command-${command}`).getAttribute('title');
    for (const key of title.match(/\(([^)]*)\)/)[1].split(', ')) {
      assert.ok(hint.includes(key), `${key} of «${title}» in «${hint}»`);
    }
  }
  await page.close();
});

test('every other test starts from an empty editor, without the hint', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  assert.equal(await editorText(page), '');
  assert.equal(await hintShown(page), false);
  await page.close();
});

// Each way the document first changes, and what it leaves.
const firstChanges = [
  { name: 'an edit', run: (page) => typeKeys(page, 'Ж'),
    left: async (page, house) => assert.equal(await houseText(page), `Ж${house}`) },
  { name: 'an example', run: (page) => locate(page, '#examples').selectOption('target'),
    left: async (page) => assert.equal(await page.title(), 'target.txt - Контурин') },
  { name: 'New', run: async (page) => {
    await locate(page, '#command-new').click();
    await button(locate(page, 'dialog.kt-dialog'), 'Да').click();
  }, left: async (page) => assert.equal(await editorText(page), '') },
];

for (const { name, run, left } of firstChanges) {
  test(`the hint goes at the first change: ${name}`, async () => {
    const page = await firstVisit();
    const house = await houseText(page);
    const before = await passCount(page);
    await run(page);
    await waitForPicture(page, before);
    assert.equal(await hintShown(page), false);
    await left(page, house);
    await page.close();
  });
}

test('a reload of the first visit\'s tab brings the example back without the hint', async () => {
  const page = await firstVisit();
  const house = await houseText(page);
  await reload(page);
  await pageReady(page);
  assert.equal(await houseText(page), house);
  assert.equal(await page.title(), 'Контурин');
  assert.equal(await hintShown(page), false);
  await page.close();
});

test('a new tab after a closed tab\'s changes offers them, and shows no example or hint', async () => {
  const page = await firstVisit();
  const before = await storeCount(page);
  await typeKeys(page, 'Ж');
  await waitForStore(page, before);
  await closeForGood(page);

  const tab = await newTab(shared.server.url);
  await button(recoveryQuestion(tab), 'Нет').click();
  await pageReady(tab);
  assert.equal(await editorText(tab), '');
  assert.equal(await hintShown(tab), false);
  await tab.close();
});

test('a new tab with a link opens its script, with no example or hint', async () => {
  // Clears what the browser keeps; the tab leaves nothing behind.
  await (await firstVisit()).close();
  const script = Buffer.from('Линия 1, 2, 3, 4');
  const tab = await newTab(`${shared.server.url}#s=${deflateRawSync(script).toString('base64url')}`);
  await waitUntil(tab, () => Number(document.documentElement.dataset.link ?? 0) > 0);
  await pageReady(tab);
  assert.match(await editorText(tab), /^Линия 1, 2, 3, 4\n?$/);
  assert.equal(await hintShown(tab), false);
  await tab.close();
});

test('a second tab beside the first visit\'s is no first visit', async () => {
  const page = await firstVisit();
  const tab = await newTab(shared.server.url);
  await pageReady(tab);
  assert.equal(await editorText(tab), '');
  assert.equal(await hintShown(tab), false);
  await tab.close();
  await page.close();
});

test('a first tab closed without an edit leaves nothing: the next new tab is a first visit', async () => {
  const page = await firstVisit();
  const house = await houseText(page);
  await closeForGood(page);
  const tab = await newTab(shared.server.url);
  await pageReady(tab);
  assert.equal(await locate(tab, 'dialog').count(), 0);
  assert.equal(await houseText(tab), house);
  assert.equal(await hintShown(tab), true);
  await tab.close();
});
