// The sheet: every pass draws on one size whatever the screen, shown at a whole number of device
// pixels per picture pixel; a zoom grows it and the pane scrolls over it; a target picture of
// another size sets it, a link carries it and a reload keeps it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  engine, holding, loadTarget, locate, nativeMatch, nativePng, openEmptyTab, openPage, passCount,
  pixelPoint, readSurface, reload, renderNatively, replaceText, repoRoot, setSurfaceSize,
  sharedBrowser, waitForPicture, waitForSurfaceOf, waitUntil, wheel,
} from './harness.mjs';
import { cropPicture, decodePng, pictureDifference, readPng } from './png.mjs';
import { emulate, kPhone, kTablet } from './touchDevices.mjs';
import { galleryExamples, kFirstVisitExample } from '../tools/texts.mjs';

const shared = sharedBrowser();
const kScreens = [
  { name: '1024x768', width: 1024, height: 768 },
  { name: '1280x800', width: 1280, height: 800 },
  { name: '1920x1080', width: 1920, height: 1080 },
  kPhone,
  kTablet,
];
const gallery = galleryExamples(repoRoot).map((example) => ({
  ...example, picture: readPng(join(repoRoot, 'examples', `${example.name}.png`)),
}));

// Chromium emulates a phone whole; Firefox takes the screen's size and pixel ratio.
function onScreen(screen) {
  const mobile = screen.deviceScaleFactor !== undefined && engine === 'chromium';
  return (page) => emulate(page, screen, mobile);
}

async function setZoom(page, zoom) {
  const before = await passCount(page);
  await locate(page, '#zoom').fill(String(zoom));
  await waitForPicture(page, before);
}

// The screen in device pixels, and where the canvas's visible part stands on it by the layout.
async function screenshotOfSurface(page) {
  const at = await page.evaluate(() => {
    const rect = document.getElementById('surface').getBoundingClientRect();
    const view = document.querySelector('.kt-scroller').getBoundingClientRect();
    const ratio = devicePixelRatio;
    const left = Math.max(rect.left, view.left);
    const top = Math.max(rect.top, view.top);
    return { ratio, x: left * ratio, y: top * ratio,
             width: (Math.min(rect.right, view.right) - left) * ratio,
             height: (Math.min(rect.bottom, view.bottom) - top) * ratio,
             first: [(left - rect.left) * ratio, (top - rect.top) * ratio] };
  });
  return { shot: decodePng(Buffer.from(await page.screenshot())), ...at };
}

// Where the screen breaks the rule that each picture pixel is a k x k square of its own colour;
// null when it keeps it. The engines may paint the canvas a device pixel off where the layout
// puts it (they snap it apart), so the squares are looked for that near.
function squareFault(screen, picture, k) {
  const { shot } = screen;
  const first = screen.first.map((v) => Math.round(v) / k);
  if (!first.every(Number.isInteger)) return `the view starts inside a pixel: ${screen.first}`;
  const columns = Math.floor(screen.width / k) - 1;
  const rows = Math.floor(screen.height / k) - 1;
  const faultAt = (originX, originY) => {
    for (let py = 0; py < rows; ++py) {
      for (let px = 0; px < columns; ++px) {
        const at = 4 * ((py + first[1]) * picture.width + px + first[0]);
        for (let dy = 0; dy < k; ++dy) {
          for (let dx = 0; dx < k; ++dx) {
            const s = 4 * ((originY + py * k + dy) * shot.width + originX + px * k + dx);
            for (let c = 0; c < 3; ++c) {
              if (shot.rgba[s + c] !== picture.rgba[at + c]) {
                return `pixel ${px + first[0]},${py + first[1]} at device ` +
                  `${originX + px * k + dx},${originY + py * k + dy}: ` +
                  `${[...shot.rgba.subarray(s, s + 3)]} instead of ${[...picture.rgba.subarray(at, at + 3)]}`;
              }
            }
          }
        }
      }
    }
    return null;
  };
  const [x, y] = [Math.round(screen.x), Math.round(screen.y)];
  for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1], [-1, 0], [0, -1], [-1, -1], [1, -1], [-1, 1]]) {
    if (faultAt(x + dx, y + dy) === null) return null;
  }
  return faultAt(x, y);
}

for (const screen of kScreens) {
  test(`on a ${screen.name} screen the first visit and every example look as drawn, in whole device pixels`,
       async () => {
    const page = await openEmptyTab(shared.browser, shared.server.url,
                                    { firstVisit: true, prepare: onScreen(screen) });
    await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn');
    const first = gallery.find(({ name }) => name === kFirstVisitExample).picture;
    assert.equal(pictureDifference(await readSurface(page), first), null, 'the first visit');

    const { ratio, pane, scale } = await page.evaluate(() => ({
      ratio: devicePixelRatio,
      pane: document.querySelector('.kt-pane').getBoundingClientRect().toJSON(),
      scale: Number(document.documentElement.dataset.scale),
    }));
    // The largest whole scale at which the sheet fits: the width alone where the surface stands
    // above the editor.
    const across = Math.floor((pane.width * ratio) / 543);
    const down = Math.floor((pane.height * ratio) / 441);
    assert.equal(scale, Math.max(1, pane.width < 800 ? across : Math.min(across, down)),
                 JSON.stringify({ ratio, pane }));
    assert.equal(squareFault(await screenshotOfSurface(page), first, scale), null);

    for (const { name, zoom, picture } of gallery) {
      const before = await passCount(page);
      await locate(page, '#examples').selectOption(name);
      await waitForPicture(page, before);
      if (zoom !== 1) await setZoom(page, zoom);
      const shown = await readSurface(page);
      assert.deepEqual([shown.width, shown.height], [543 * zoom, 441 * zoom], name);
      // A zoomed sheet's top-left corner is what the desktop window shows at that zoom.
      assert.equal(pictureDifference(cropPicture(shown, 543, 441), picture), null, name);
    }
    await page.close();
  });
}

test('zoom 3 draws a sheet three times as large, which the pane scrolls to its far corner',
     async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const script = 'Окружность 271, 220, 200\nЛиния 0, 440, 542, 0\nЗакрасить 540, 438, ЧЕРНЫЙ';
  await replaceText(page, script);
  await setZoom(page, 3);
  const native = renderNatively(script, { width: 1629, height: 1323, zoom: 3 }).picture;
  assert.equal(pictureDifference(await readSurface(page), native), null);

  const far = await page.evaluate(() => {
    const scroller = document.querySelector('.kt-scroller');
    scroller.scrollLeft = scroller.scrollWidth;
    scroller.scrollTop = scroller.scrollHeight;
    const view = scroller.getBoundingClientRect();
    const canvas = document.getElementById('surface').getBoundingClientRect();
    return { right: canvas.right - (view.left + scroller.clientWidth),
             bottom: canvas.bottom - (view.top + scroller.clientHeight) };
  });
  assert.deepEqual(far, { right: 0, bottom: 0 });
  const at = await pixelPoint(page, 1628, 1322);
  await page.mouse.move(at.x, at.y);
  // The fill of the third line wrote it, which the label names once it knows.
  await waitUntil(page, () => document.documentElement.dataset.record === 'known');
  assert.equal(await locate(page, '#coordinates').textContent(), 'X 543  Y 441  строка 3');
  await page.close();
});

test('the wheel keeps the point under the pointer, the slider the pane\'s centre; scrolling and resizing draw nothing',
     async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Линия 0, 0, 542, 440');
  // The script point the label names under (x, y) of the page.
  const pointAt = async (x, y) => {
    await page.mouse.move(x, y);
    const [, px, py] = /^X (-?\d+)  Y (-?\d+)/.exec(await locate(page, '#coordinates').textContent());
    return [Number(px), Number(py)];
  };
  // Within one script unit: a scroll position may be whole CSS pixels (Firefox's are).
  const near = ([x, y], [ex, ey]) => Math.abs(x - ex) <= 1 && Math.abs(y - ey) <= 1;
  const at = await pixelPoint(page, 400, 300);
  let before = await passCount(page);
  await page.mouse.move(at.x, at.y);
  await holding(page, 'Control', () => wheel(page, -100));
  await waitForPicture(page, before);
  assert.equal(await locate(page, '#zoom').inputValue(), '2');
  const underPointer = await pointAt(at.x, at.y);
  assert.ok(near(underPointer, [400, 300]), `${underPointer}`);

  const centre = await page.evaluate(() => {
    const view = document.querySelector('.kt-scroller');
    const rect = view.getBoundingClientRect();
    return { x: Math.round(rect.left + view.clientWidth / 2), y: Math.round(rect.top + view.clientHeight / 2) };
  });
  const centred = await pointAt(centre.x, centre.y);
  await setZoom(page, 4);
  const centredAgain = await pointAt(centre.x, centre.y);
  assert.ok(near(centredAgain, centred), `${centredAgain} against ${centred}`);

  before = await passCount(page);
  await page.evaluate(() => {
    document.querySelector('.kt-scroller').scrollBy(137, 91);
  });
  // A pane that takes the sheet twice over shows it at two device pixels a pixel.
  await setSurfaceSize(page, 1100, 900);
  // The pane's new size has been seen (the observer reports before the next frame): a pass
  // asked for then would have marked the picture pending.
  const state = await page.evaluate(async () => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    return [document.documentElement.dataset.pass, document.documentElement.dataset.scale];
  });
  assert.deepEqual(state, ['drawn', '2']);
  assert.equal(await passCount(page), before);
  await page.close();
});

test('a target picture of 818 x 683 sets the sheet, matched as --compare matches it; a link and a reload keep its size',
     async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const script = 'Линия 0, 682, 817, 0\nЦвет_закраски ЗЕЛЕНЫЙ\nЗакрасить 810, 676, ЧЕРНЫЙ';
  await replaceText(page, script);
  const png = nativePng(script, 818, 683);
  await loadTarget(page, 'образец.png', png);
  await waitForSurfaceOf(page, 818, 683);
  assert.equal(await locate(page, '#coordinates').textContent(), 'совпадение 100,0 %, частей 2 из 2');
  assert.equal(nativeMatch(script, 'образец.png', png), 'совпадение 100,0 %, частей 2 из 2');

  await locate(page, '#command-share').click();
  await waitUntil(page, () => /Ссылка|Скопируйте/.test(document.getElementById('message').textContent));
  const address = await page.evaluate(() => location.href);
  assert.match(address, /&w=818x683$/);
  const other = await openPage(shared.browser, shared.server.url);
  await other.evaluate((hash) => { location.hash = hash; }, new URL(address).hash);
  await waitUntil(other, () => document.documentElement.dataset.link === '2');
  assert.equal(await locate(other, '#message').textContent(), '');
  await waitForSurfaceOf(other, 818, 683);
  assert.equal(pictureDifference(await readSurface(other),
                                 renderNatively(script, { width: 818, height: 683 }).picture), null);
  await reload(other);
  await waitForSurfaceOf(other, 818, 683);
  await other.close();

  // Without the target, the default sheet again.
  await locate(page, '#command-drop-target').click();
  await waitForSurfaceOf(page, 543, 441);
  await page.close();
});

test('a larger target picture offers fewer zoom steps, and a link with a broken size is refused',
     async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await loadTarget(page, 'большой.png', nativePng('Линия 0, 0, 100, 100', 2000, 1500));
  await waitForSurfaceOf(page, 2000, 1500);
  // 2000 x 1500 at zoom 3 would be more pixels than the default sheet at zoom 10.
  assert.equal(await locate(page, '#zoom').evaluate((slider) => slider.max), '2');

  for (const size of ['0x5', '20000x10', '12x', 'abc']) {
    await page.evaluate((hash) => { location.hash = hash; }, `s=AwA&w=${size}`);
    await waitUntil(page, () => /Ссылка не открыта/.test(document.getElementById('message').textContent));
    assert.match(await locate(page, '#message').textContent(), /повреждена/, size);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  }
  await page.close();
});
