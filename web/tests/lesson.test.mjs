// A learner's aids over the surface: the grid, a target (a script or a PNG) with the match in
// the label and the differences view. All of them on the screen only: Сохранить рисунок… saves
// the pass's picture.
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { test } from 'node:test';

import {
  loadTarget, locate, message, nativeMatch, nativePng, openPage, passCount, press, readSurface,
  renderNatively, replaceText, savedPicture, sharedBrowser, siteDir, waitForScreen,
  waitForSurfaceOf, waitUntil,
} from './harness.mjs';
import { pictureDifference } from './png.mjs';
import { matchCases } from './matchCases.mjs';
import { loadNodeCore } from '../tools/nodeCore.mjs';

const shared = sharedBrowser();

const kHouse = 'Прямоугольник 100, 100, 300, 250\nЛиния 100, 100, 200, 30\nЛиния к 300, 100\n';
const kShiftedHouse = 'Прямоугольник 110, 100, 310, 250\nЛиния 110, 100, 210, 30\nЛиния к 310, 100\n';

function label(page) {
  return locate(page, '#coordinates').textContent();
}

function pixel({ width, rgba }, x, y) {
  const at = (y * width + x) * 4;
  return [rgba[at], rgba[at + 1], rgba[at + 2]];
}

async function setZoom(page, zoom) {
  const before = await passCount(page);
  await locate(page, '#zoom').fill(String(zoom));
  await waitForScreen(page, before);
}

// Picks a file as the target and waits until the page has taken or refused it.
test('the grid follows the zoom, reads over black and never reaches the saved picture', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, kHouse);
  const plain = await readSurface(page);
  await press(page, 'Control+G');
  await waitUntil(page, () => document.getElementById('command-grid').ariaPressed === 'true');
  const grid = await readSurface(page);
  // A weak line at x 10, a strong one at x 50, nothing at x 15 (y 325 is between lines, and
  // below the box of the number 300 on the left edge).
  const [weak, strong, between] = [10, 50, 15].map((x) => pixel(grid, x, 325));
  assert.notDeepEqual(weak, pixel(plain, 10, 325));
  assert.ok(Math.abs(strong[0] - plain.rgba[0]) > Math.abs(weak[0] - plain.rgba[0]));
  assert.deepEqual(between, pixel(plain, 15, 325));
  // On the rectangle's black edge (y 250) a line still shows.
  assert.deepEqual(pixel(plain, 150, 250), [0, 0, 0]);
  assert.ok(pixel(grid, 150, 250).every((c) => c >= 96));
  assert.equal(pictureDifference(await savedPicture(page), renderNatively(kHouse).picture), null);

  await setZoom(page, 2);
  const zoomed = await readSurface(page);
  const plainZoomed = renderNatively(kHouse, { zoom: 2 }).picture;
  assert.deepEqual(pixel(zoomed, 10, 305), pixel(plainZoomed, 10, 305));
  assert.notDeepEqual(pixel(zoomed, 20, 305), pixel(plainZoomed, 20, 305));
  await page.close();
});

test('a target script: the match as konturin-render counts it, following the zoom', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, kHouse);
  await loadTarget(page, 'образец.txt', Buffer.from(kHouse));
  assert.equal(await label(page), 'совпадение 100,0 %, частей 1 из 1');
  assert.equal(await page.evaluate(() => document.documentElement.dataset.target), 'script');

  await replaceText(page, kShiftedHouse);
  const expected = nativeMatch(kShiftedHouse, 'target.txt', kHouse);
  assert.match(expected, /^совпадение \d+,\d %, частей 0 из 1$/);
  assert.equal(await label(page), expected);

  // At another zoom the target is drawn again at it: the same script still matches exactly.
  await replaceText(page, kHouse);
  await setZoom(page, 3);
  assert.equal(await label(page), 'совпадение 100,0 %, частей 1 из 1');
  assert.equal(pictureDifference(await savedPicture(page), renderNatively(kHouse, { width: 1629, height: 1323, zoom: 3 }).picture),
               null);

  await locate(page, '#command-drop-target').click();
  assert.equal(await label(page), '');
  assert.equal(await locate(page, '#command-differences').isDisabled(), true);
  await page.close();
});

test('a PNG target of another size sets the sheet while it is held; the match is --compare\'s',
     async () => {
  const page = await openPage(shared.browser, shared.server.url);
  // Reaches the far corner of an 818 x 683 sheet, beyond the default one.
  const wide = 'Линия 0, 600, 817, 680\nЦвет_закраски СИНИЙ\nЗакрасить 800, 670, ЧЕРНЫЙ\n';
  await replaceText(page, wide);
  const png = nativePng(wide, 818, 683);
  await loadTarget(page, 'образец.png', png);
  await waitForSurfaceOf(page, 818, 683);
  assert.equal(await label(page), 'совпадение 100,0 %, частей 2 из 2');
  assert.equal(nativeMatch(wide, 'target.png', png, []), 'совпадение 100,0 %, частей 2 из 2');
  assert.equal(pictureDifference(await savedPicture(page),
                                 renderNatively(wide, { width: 818, height: 683 }).picture), null);

  const lines = 'Линия 0, 10, 542, 10\n';
  await replaceText(page, lines);
  await loadTarget(page, 'образец.png', nativePng('Линия 0, 20, 542, 20\n', 400, 300));
  await waitForSurfaceOf(page, 400, 300);
  assert.equal(await label(page), 'совпадение 0,0 %, частей 0 из 1');
  const ghost = await readSurface(page);
  // The target's line shows as a ghost, half way between black and the background.
  assert.ok(pixel(ghost, 100, 20).every((c) => c > 60 && c < 180));

  await locate(page, '#command-differences').click();
  const differences = await readSurface(page);
  assert.deepEqual(pixel(differences, 100, 20), [0xff, 0xa0, 0x20]);  // still to be drawn
  assert.deepEqual(pixel(differences, 100, 10), [0x00, 0x80, 0xff]);  // drawn too much

  // Without the target the sheet is the default one again.
  await locate(page, '#command-drop-target').click();
  await waitForSurfaceOf(page, 543, 441);
  assert.equal(pictureDifference(await savedPicture(page), renderNatively(lines).picture), null);
  await page.close();
});

// The legend's entries as the page shows them: each swatch's colour (#RRGGBB) and its words;
// null while it is hidden.
function shownLegend(page) {
  return page.evaluate(() => {
    const legend = document.getElementById('difference-legend');
    if (legend.hidden || legend.getBoundingClientRect().width === 0) return null;
    return [...legend.querySelectorAll('.kt-legend-entry')].map((entry) => {
      const rgb = getComputedStyle(entry.querySelector('.kt-swatch')).backgroundColor
        .match(/\d+/g).slice(0, 3).map(Number);
      return { colour: `#${rgb.map((c) => c.toString(16).padStart(2, '0')).join('')}`.toUpperCase(),
               meaning: entry.textContent };
    });
  });
}

// The core's table on the default sheet, each case's picture in the editor and its target
// loaded: the label counts the parts as the core does, and the differences show the marks in
// the colours their legend, beside the surface, names.
test('the match cases in the page: the parts in the label, the marks and their legend', async () => {
  const core = await loadNodeCore(siteDir);
  const legend = core.texts().differenceLegend;
  const colourOf = new Map(legend.map(({ mark, colour }) => [mark, colour]));
  const page = await openPage(shared.browser, shared.server.url);
  const differences = locate(page, '#command-differences');
  for (const c of matchCases().filter(({ width, height }) => width === 543 && height === 441)) {
    await replaceText(page, c.picture);
    await loadTarget(page, 'образец.txt', Buffer.from(c.target));
    assert.equal(await label(page), c.text, c.name);
    assert.equal(await shownLegend(page), null, `${c.name}: the ghost needs no legend`);
    await differences.click();
    const surface = await readSurface(page);
    for (const [x, y, mark] of c.marks) {
      const shown = pixel(surface, x, y).map((v) => v.toString(16).padStart(2, '0')).join('');
      assert.equal(`#${shown}`.toUpperCase(), colourOf.get(mark), `${c.name}: ${mark} at ${x}, ${y}`);
    }
    assert.deepEqual(await shownLegend(page),
                     legend.map(({ colour, meaning }) => ({ colour, meaning })), c.name);
    await differences.click();
  }
  await differences.click();
  assert.notEqual(await shownLegend(page), null);
  await locate(page, '#command-drop-target').click();
  assert.equal(await shownLegend(page), null, 'gone with the target');
  await page.close();
});

test('a target that cannot be one changes nothing but the message line', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, kHouse);
  await loadTarget(page, 'образец.txt', Buffer.from(kHouse));
  const before = await readSurface(page);
  for (const [name, bytes, reason] of [
    ['сломанный.png', Buffer.from('\x89PNG\r\n\x1a\nне рисунок'), /не читается как рисунок PNG/],
    ['ошибка.txt', Buffer.from('Линия 1, 2\nНеведомое 5\n'), /в его скрипте ошибка: .*строка/],
  ]) {
    await loadTarget(page, name, bytes);
    assert.match(await locate(page, '#message').textContent(), reason);
    assert.equal(await label(page), 'совпадение 100,0 %, частей 1 из 1');
    assert.equal(pictureDifference(await readSurface(page), before), null);
  }
  await page.close();
});

test('a target script that takes long is drawn off the page\'s thread: the editor takes keys meanwhile',
     async () => {
  const page = await openPage(shared.browser, shared.server.url);
  // Hundreds of fills of the whole sheet, a few kilobytes in a link.
  const fills = 'Цвет_закраски КРАСНЫЙ\nЗакрасить 271, 220, ЧЕРНЫЙ\n' +
    'Цвет_закраски СИНИЙ\nЗакрасить 271, 220, ЧЕРНЫЙ\n';
  const target = Buffer.from(fills.repeat(1000));
  const fragment = `s=${deflateRawSync(Buffer.from('Линия 0, 0, 10, 10')).toString('base64url')}` +
    `&t=${deflateRawSync(target).toString('base64url')}`;
  await page.evaluate((hash) => { location.hash = hash; }, fragment);
  await waitUntil(page, () => document.querySelector('.cm-content').textContent.startsWith('Линия'));
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+End');
  await page.keyboard.type('5');
  const [text, held] = await page.evaluate(() => [document.querySelector('.cm-content').textContent,
                                                 document.documentElement.dataset.target]);
  assert.equal(text, 'Линия 0, 0, 10, 105');
  assert.equal(held, 'none', 'the key came only after the target was drawn');
  await waitUntil(page, () => document.documentElement.dataset.target === 'script');
  await page.close();
});
