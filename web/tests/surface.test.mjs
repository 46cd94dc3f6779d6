// The surface and the editor's aids: device pixels 1:1, the coordinates under the pointer and
// their insertion by a double-click, colouring and completion from the interpreter's tables,
// the help card, the about text and the examples menu.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  doubleClick, editorText, holding, locate, openPage, passCount, pixelPoint, press,
  replaceText, repoRoot, sharedBrowser, typeKeys, waitForPicture,
  waitUntil, wheel,
} from './harness.mjs';

const shared = sharedBrowser();

async function setZoom(page, zoom) {
  const before = await passCount(page);
  await locate(page, '#zoom').fill(String(zoom));
  await waitForPicture(page, before);
}

test('the coordinates under the pointer and a double-click insert the nearest script point', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Линия ');
  await press(page, 'Control+End');
  // zoom, pixel, the script coordinates shown
  const cases = [
    [1, [0, 0], 'X 0  Y 0'],
    [1, [120, 85], 'X 120  Y 85'],
    [3, [10, 11], 'X 3  Y 4'],
    [4, [101, 50], 'X 25  Y 13'],
    [10, [14, 15], 'X 1  Y 2'],
  ];
  for (const [zoom, [x, y], shown] of cases) {
    await setZoom(page, zoom);
    const at = await pixelPoint(page, x, y);
    await page.mouse.move(at.x, at.y);
    assert.equal(await locate(page, '#coordinates').textContent(), shown, `zoom ${zoom}`);
  }
  await page.mouse.move(5, 5);
  assert.equal(await locate(page, '#coordinates').textContent(), '');

  await setZoom(page, 4);
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+End');
  await typeKeys(page, '1, 2, ');
  const at = await pixelPoint(page, 101, 50);
  await doubleClick(page, at.x, at.y);
  assert.equal(await editorText(page), 'Линия 1, 2, 25, 13');
  // The editor has the keyboard again; one undo takes back the insertion and nothing more.
  await press(page, 'Control+Z');
  assert.equal(await editorText(page), 'Линия 1, 2, ');
  await typeKeys(page, '3, 4');
  assert.equal(await editorText(page), 'Линия 1, 2, 3, 4');
  await page.close();
});

test('Ctrl and the wheel over the surface zoom in and out, within 1 to 10', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const at = await pixelPoint(page, 50, 50);
  await page.mouse.move(at.x, at.y);
  const zoomByWheel = async (deltaY) => {
    const before = await passCount(page);
    await holding(page, 'Control', () => wheel(page, deltaY));
    return before;
  };
  await waitForPicture(page, await zoomByWheel(-100));
  assert.equal(await locate(page, '#zoom').inputValue(), '2');
  await waitForPicture(page, await zoomByWheel(100));
  await zoomByWheel(100);
  assert.equal(await locate(page, '#zoom').inputValue(), '1');
  await setZoom(page, 10);
  await zoomByWheel(-100);
  assert.equal(await locate(page, '#zoom').inputValue(), '10');
  await page.close();
});

test('each piece of a line is coloured as the interpreter reads it, a faulty rest underlined', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Закрасить 10, $1F, красный\n// заметка\nЛиния 1, 2, три, 4\nОкружность 1, 2');
  const pieces = await page.evaluate(() => [...document.querySelectorAll('.cm-line')].map(
    (line) => [...line.querySelectorAll('[class^="kt-"]')].map((s) => `${s.className}:${s.textContent}`)));
  assert.deepEqual(pieces[0], ['kt-keyword:Закрасить', 'kt-number:10', 'kt-comma:,', 'kt-number:$1F',
                               'kt-comma:,', 'kt-colorWord:красный']);
  assert.deepEqual(pieces[1], ['kt-comment:// заметка']);
  assert.deepEqual(pieces[2], ['kt-keyword:Линия', 'kt-number:1', 'kt-comma:,', 'kt-number:2',
                               'kt-comma:,', 'kt-fault:три, 4']);
  // A missing argument has no character to underline: the mark takes the piece it should follow.
  assert.deepEqual(pieces[3], ['kt-keyword:Окружность', 'kt-number:1', 'kt-comma:,', 'kt-fault:2',
                               'kt-number:2']);
  await page.close();
});

test('completion offers keywords at a line start and colour words where a colour is read', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await locate(page, '.cm-content').focus();
  const options = () => locate(page, '.cm-tooltip-autocomplete li').allTextContents();

  await typeKeys(page, 'Ли');
  await locate(page, '.cm-tooltip-autocomplete').waitFor();
  assert.deepEqual(await options(), ['Линия', 'Линия к']);
  await press(page, 'ArrowDown');
  await press(page, 'Enter');
  assert.equal(await editorText(page), 'Линия к');

  await press(page, 'Enter');
  await typeKeys(page, 'ЦВ');
  await locate(page, '.cm-tooltip-autocomplete').waitFor();
  assert.deepEqual(await options(), ['ЦВЕТ_ЗАКРАСКИ', 'ЦВЕТ_РИСОВАНИЯ']);
  await press(page, 'Tab');
  await typeKeys(page, ' жё');
  await locate(page, '.cm-tooltip-autocomplete').waitFor();
  assert.deepEqual(await options(), ['жёлтый']);
  await press(page, 'Enter');
  assert.equal(await editorText(page), 'Линия к\nЦВЕТ_ЗАКРАСКИ жёлтый');

  // No colour where the interpreter reads a number, and nothing after a single letter.
  await press(page, 'Enter');
  await typeKeys(page, 'Закрасить кр');
  await press(page, 'Enter');
  await typeKeys(page, 'Л');
  assert.equal(await locate(page, '.cm-tooltip-autocomplete').count(), 0);
  // Without the list, Tab is a character of the line, as in the desktop editor.
  await press(page, 'Tab');
  assert.equal(await editorText(page), 'Линия к\nЦВЕТ_ЗАКРАСКИ жёлтый\nЗакрасить кр\nЛ\t');
  await page.close();
});

test('the help card, the about text and the examples menu', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await press(page, 'F1');
  const help = locate(page, 'dialog.kt-window', { hasText: 'Справка' });
  const card = (await help.locator('pre').textContent()).split('\n');
  assert.equal(card[0], 'Команды:');
  for (const line of ['Линия к X1, Y1', 'Закрасить X, Y, ЦВЕТ ГРАНИЦЫ', 'Цвета:', 'МАЛИНОВЫЙ']) {
    assert.ok(card.includes(line), line);
  }
  await help.locator('.kt-close').click();

  await locate(page, '#command-about').click();
  const about = locate(page, 'dialog.kt-window', { hasText: 'О программе' });
  const facts = readFileSync(join(repoRoot, 'cmake/ProjectFacts.cmake'), 'utf8');
  const fact = (name) => facts.match(new RegExp(`set\\(${name} "?([^")]*)"?\\)`))[1];
  const [major, minor] = fact('KONTURIN_VERSION').split('.');
  assert.deepEqual(await about.locator('p').allTextContents(), [
    `${fact('KONTURIN_PRODUCT_NAME')} v${major}.${minor}`,
    `${fact('KONTURIN_AUTHOR')}, ${fact('KONTURIN_COPYRIGHT_YEARS')}`,
  ]);
  assert.equal(await about.locator('a').getAttribute('href'), fact('KONTURIN_HOMEPAGE'));

  const list = readFileSync(join(repoRoot, 'examples/gallery.list'), 'utf8');
  const names = list.split('\n').filter((l) => l.trim() && !l.startsWith('#')).map((l) => l.split(' ')[0]);
  const offered = await locate(page, '#examples option').evaluateAll(
    (all) => all.map((o) => o.value).filter(Boolean));
  assert.deepEqual(offered, names);
  await page.close();
});

test("the editor's font grows and shrinks with Ctrl and =, -, 0 or the wheel, within 6 to 48", async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const size = () => locate(page, '.cm-scroller').evaluate((s) => getComputedStyle(s).fontSize);
  const first = await size();
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+Equal');
  await press(page, 'Control+Equal');
  assert.equal(await size(), `${parseFloat(first) + 2}px`);
  await press(page, 'Control+Minus');
  assert.equal(await size(), `${parseFloat(first) + 1}px`);
  await press(page, 'Control+Digit0');
  assert.equal(await size(), first);
  for (let i = 0; i < 50; ++i) await press(page, 'Control+Minus');
  assert.equal(await size(), '6px');

  const box = await locate(page, '.cm-content').boundingBox();
  await page.mouse.move(box.x + 20, box.y + 10);
  await holding(page, 'Control', async () => {
    await wheel(page, -100);
    await wheel(page, -50);
  });
  await waitUntil(page, () => getComputedStyle(document.querySelector('.cm-scroller')).fontSize === '7px');
  // The zoom of the surface is the surface's wheel, not the editor's.
  assert.equal(await locate(page, '#zoom').inputValue(), '1');
  await page.close();
});
