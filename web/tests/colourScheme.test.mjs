// The page in the light and the dark scheme: the editor's pieces in the core's palette for the
// scheme, every text at 4.5 : 1 or more against what is behind it, the picture the same in
// both, and a change of the system's scheme taken live, the editor's text and undo kept.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { loadNodeCore } from '../tools/nodeCore.mjs';
import {
  chromiumOnly, editorText, engine, launchBrowser, locate, openPage, pageReady, passCount, press,
  readSurface, reload, replaceText, repoRoot, savedPicture, setSurfaceSize, sharedBrowser, siteDir, typeKeys,
  waitForPicture, waitUntil,
} from './harness.mjs';
import { pictureDifference } from './png.mjs';

const shared = sharedBrowser();
const texts = (await loadNodeCore(siteDir)).texts();

// Every kind of piece, and a line the interpreter rejects, which the message names.
const kScript = '// перо\nЦвет_рисования КРАСНЫЙ\nЛиния 10, 20, 30, 40\nЛиния 1, 2';

// Why the test that switches the scheme is Chromium's alone.
const kSchemeSwitch = 'a Firefox keeps the scheme it started in: its driver cannot switch it';

// Chromium switches a page's scheme through its protocol; a Firefox is started in the dark
// scheme for the dark pages, once the first is asked for.
let darkFirefox = null;
after(async () => (await darkFirefox)?.close());

function emulateScheme(page, scheme) {
  return page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
}

async function browserFor(scheme) {
  if (engine !== 'firefox' || scheme === 'light') return shared.browser;
  darkFirefox ??= launchBrowser({ colourScheme: 'dark' });
  return darkFirefox;
}

// The page in `scheme`: light is every browser's own here, dark is emulated or started in.
async function openInScheme(scheme, options = {}) {
  const page = await openPage(await browserFor(scheme), shared.server.url, options);
  if (scheme === 'dark' && engine === 'chromium') await emulateScheme(page, scheme);
  await waitUntil(page, (s) => document.documentElement.dataset.scheme === s, scheme);
  return page;
}

// 'rgb(r, g, b)' or 'rgba(r, g, b, a)' as [r, g, b, a].
function parseColour(css) {
  const [r, g, b, a = 1] = css.match(/[\d.]+/g).map(Number);
  return [r, g, b, a];
}

function luminance([r, g, b]) {
  const linear = (c) => {
    const v = c / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The contrast of a text colour (its alpha laid over the background) against an opaque one.
function contrast(text, background) {
  const [r, g, b, a] = parseColour(text);
  const under = parseColour(background);
  const seen = [r, g, b].map((c, i) => c * a + under[i] * (1 - a));
  const [high, low] = [luminance(seen), luminance(under)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

// Each element of `selectors` that has text on the screen: its text colour and the first
// opaque background behind it.
function textColours(page, selectors) {
  return page.evaluate((list) => {
    const behind = (element) => {
      for (let e = element; e; e = e.parentElement) {
        const colour = getComputedStyle(e).backgroundColor;
        if (!/rgba\(.*, 0\)$/.test(colour) && colour !== 'transparent') return colour;
      }
      return getComputedStyle(document.documentElement).backgroundColor;
    };
    return list.flatMap((selector) => [...document.querySelectorAll(selector)]
      .filter((e) => e.textContent.trim() && e.getClientRects().length > 0)
      .map((e) => ({ selector, text: getComputedStyle(e).color, background: behind(e) })));
  }, selectors);
}

const kTextSelectors = ['.cm-line span', '.cm-line', '.cm-gutterElement', '#message',
  '#coordinates', 'dialog.kt-window h2', 'dialog.kt-window pre', '#commands button:enabled',
  '#commands button[aria-pressed="true"]'];

for (const scheme of ['light', 'dark']) {
  test(`${scheme}: the core's ${scheme} palette on the pieces, 4.5 : 1 for every text`,
       async () => {
    const page = await openInScheme(scheme);
    await replaceText(page, kScript);
    assert.notEqual(await locate(page, '#message').textContent(), '');
    const palette = texts.palette[scheme];
    const pieces = await page.evaluate((kinds) => Object.fromEntries(kinds.map((kind) =>
      [kind, getComputedStyle(document.querySelector(`.cm-line .kt-${kind}`)).color])),
    texts.pieceKinds);
    for (const kind of texts.pieceKinds) {
      const hex = `#${parseColour(pieces[kind]).slice(0, 3)
        .map((c) => c.toString(16).padStart(2, '0')).join('')}`.toUpperCase();
      assert.equal(hex, palette[kind], kind);
    }

    // The coordinates under the pointer, the help card, a pressed button of the bar, and the
    // menu of a narrow window with its disabled items (a wide bar's disabled buttons are the
    // browser's own, in its colours).
    await locate(page, '#command-grid').click();
    await locate(page, '#command-help').click();
    const box = await locate(page, '#surface').boundingBox();
    await page.mouse.move(box.x + 20, box.y + 20);
    const wide = await textColours(page, kTextSelectors);
    await page.setViewport({ width: 390, height: 844 });
    await locate(page, '#commands-menu').click();
    const narrow = await textColours(page, ['#commands button']);
    const seen = new Set(wide.map((t) => t.selector));
    for (const selector of kTextSelectors) assert.ok(seen.has(selector), `${selector} shown`);
    assert.equal(narrow.length, 22);
    for (const { selector, text, background } of [...wide, ...narrow]) {
      const ratio = contrast(text, background);
      assert.ok(ratio >= 4.5, `${selector}: ${text} on ${background} is ${ratio.toFixed(2)} : 1`);
    }
    // The pieces on the tint of the line the drawing stopped at, too.
    const tint = scheme === 'dark' ? texts.faultLineTintOnDark : texts.faultLineTint;
    const rgb = (hex) => `rgb(${hex.match(/\w\w/g).map((h) => parseInt(h, 16)).join(', ')})`;
    for (const kind of texts.pieceKinds) {
      assert.ok(contrast(rgb(palette[kind]), rgb(tint)) >= 4.5, `${kind} on the fault line`);
    }
    await page.close();
  });
}

for (const scheme of ['light', 'dark']) {
  test(`${scheme}: the first visit's hint at 4.5 : 1`, async () => {
    const page = await openInScheme(scheme, { firstVisit: true });
    const [hint] = await textColours(page, ['#first-visit-hint']);
    assert.ok(hint, 'the hint shown');
    const ratio = contrast(hint.text, hint.background);
    assert.ok(ratio >= 4.5, `${hint.text} on ${hint.background} is ${ratio.toFixed(2)} : 1`);
    await page.close();
  });
}

test('the picture, the empty surface and the saved picture are alike in both schemes',
     async () => {
  const script = readFileSync(join(repoRoot, 'examples/house.txt'), 'utf8');
  const pictures = {};
  for (const scheme of ['light', 'dark']) {
    const page = await openInScheme(scheme);
    // From its start in the scheme.
    await reload(page);
    await pageReady(page);
    await setSurfaceSize(page, 543, 441);
    const empty = await readSurface(page);
    await replaceText(page, script);
    pictures[scheme] = { empty, drawn: await readSurface(page), saved: await savedPicture(page) };
    await page.close();
  }
  for (const kind of ['empty', 'drawn', 'saved']) {
    assert.equal(pictureDifference(pictures.dark[kind], pictures.light[kind]), null, kind);
  }
});

test('a change of the system scheme recolours the editor live, its text and undo kept',
     chromiumOnly(kSchemeSwitch), async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await emulateScheme(page, 'light');
  const keywordColour = () => page.evaluate(
    () => getComputedStyle(document.querySelector('.cm-line .kt-keyword')).color);
  await replaceText(page, 'Линия 1, 2, 3, 4');
  await press(page, 'Control+End');
  const before = await passCount(page);
  await typeKeys(page, '\nОкружность 50, 50, 20');
  await waitForPicture(page, before);
  const light = await keywordColour();
  const picture = await readSurface(page);

  await emulateScheme(page, 'dark');
  await waitUntil(page, () => document.documentElement.dataset.scheme === 'dark');
  assert.notEqual(await keywordColour(), light);
  assert.equal(await editorText(page), 'Линия 1, 2, 3, 4\nОкружность 50, 50, 20');
  assert.equal(pictureDifference(await readSurface(page), picture), null);
  await press(page, 'Control+Z');
  assert.equal(await editorText(page), 'Линия 1, 2, 3, 4');

  await emulateScheme(page, 'light');
  await waitUntil(page, () => document.documentElement.dataset.scheme === 'light');
  assert.equal(await keywordColour(), light);
  await page.close();
});
