// The picture in words on the page: after each pass on the surface, the core's text
// alternative in the canvas's fallback content and in a polite live region, exactly as the
// shared table says for every case; the region left alone while the words stay the same; the
// step mode's picture told as it is shown.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  openPage, passCount, pasteOverText, press, replaceText, sharedBrowser, waitForPicture,
} from './harness.mjs';
import { textAlternativeCases } from './textAlternativeCases.mjs';

const shared = sharedBrowser();
const cases = textAlternativeCases();
let page;
let startStates;
let opened = null;

// One page for every test, opened by the first, once the shared browser is there.
function openOnce() {
  opened ??= (async () => {
    page = await openPage(shared.browser, shared.server.url);
    startStates = await carriedStates(page, cases.map((c) => c.start));
    await takeOverStartState(page);
  })();
  return opened;
}

// The carried state of each start, as the bytes the page hands its worker, made by a core of
// the test's own on the page. Where each field lies is the core's business: passes that set a
// field show where it is.
function carriedStates(page, starts) {
  return page.evaluate(async (wanted) => {
    const locateFile = (name) => new URL(name, document.baseURI).href;
    const module = await KonturinCore({ locateFile });
    const encoder = new TextEncoder();
    const words = () => {
      const at = module._kw_state();
      return new Int32Array(module.HEAPU8.slice(at, at + module._kw_state_size()).buffer);
    };
    const after = (script) => {
      module._kw_fresh_state();
      const bytes = encoder.encode(script);
      module.HEAPU8.set(bytes, module._kw_input(bytes.length));
      module._kw_set_script(bytes.length);
      module._kw_run_pass(100, 100, 1, 0xefefef, -1, 0, 0);
      return words();
    };
    module._kw_fresh_state();
    const fresh = words();
    const fieldOf = (state, value) => {
      const at = state.findIndex((word, i) => word === value && fresh[i] !== value);
      if (at < 0) throw new Error(`no field of the state holds ${value}`);
      return at;
    };
    const point = after('Установить 1234567, 7654321');
    const [x, y] = [fieldOf(point, 1234567), fieldOf(point, 7654321)];
    const red = after('Цвет_закраски КРАСНЫЙ');
    const blue = after('Цвет_закраски СИНИЙ');
    const fill = red.findIndex((word, i) => word !== blue[i]);
    const rgbOrder = (red[fill] & 0xffffff) === 0xff0000;
    const fillWord = (colour) => {
      if (!colour.startsWith('#')) return after(`Цвет_закраски ${colour}`)[fill];
      const rgb = parseInt(colour.slice(1), 16);
      const ordered = rgbOrder ? rgb : ((rgb & 0xff) << 16) | (rgb & 0xff00) | (rgb >> 16);
      return (red[fill] & ~0xffffff) | ordered;
    };
    const errorLine = fieldOf(after('\n\n\n\nЭллипс'), 4);
    return wanted.map((start) => {
      const state = fresh.slice();
      if (start) {
        state[x] = start.x;
        state[y] = start.y;
        state[fill] = fillWord(start.fill);
        state[errorLine] = start.remembered - 1;
      }
      return Array.from(new Uint8Array(state.buffer));
    });
  }, starts);
}

// While window.konturinTestStart holds a state, each pass that reaches the surface ends in it,
// as if it had left that state for the next pass.
function takeOverStartState(page) {
  return page.evaluate(() => {
    const worker = window.konturinWorker;
    const take = worker.onmessage;
    worker.onmessage = (event) => {
      const start = window.konturinTestStart;
      if (start && !event.data.purpose) event.data.state = start.slice();
      take.call(worker, event);
    };
  });
}

async function setZoom(page, zoom) {
  const before = await passCount(page);
  await page.evaluate((value) => {
    const slider = document.getElementById('zoom');
    slider.value = String(value);
    slider.dispatchEvent(new Event('input'));
  }, zoom);
  await waitForPicture(page, before);
}

// The script this test last put into the editor; the page starts with an empty one.
let scriptShown = '';

async function showScript(page, text) {
  if (text === scriptShown) return;
  scriptShown = text;
  if (text !== '') {
    await replaceText(page, text);
    return;
  }
  const before = await passCount(page);
  await pasteOverText(page, 'x');
  await press(page, 'Backspace');
  await waitForPicture(page, before);
}

// The case's pass: its script drawn at another zoom, that pass's end state replaced by the
// case's start, then the zoom changed to the case's, which draws again from there.
async function passOfCase(page, c, state) {
  await showScript(page, c.script);
  await page.evaluate((bytes) => { window.konturinTestStart = Uint8Array.from(bytes); }, state);
  await setZoom(page, c.zoom === 1 ? 2 : 1);
  await page.evaluate(() => { window.konturinTestStart = null; });
  await setZoom(page, c.zoom);
}

function toldWords(page) {
  return page.evaluate(() => {
    const sentences = (id) => [...document.getElementById(id).children].map((p) => p.textContent);
    return { fallback: sentences('surface'), region: sentences('surface-words') };
  });
}

// The table's sentences, those it does not write out taken as told.
function expected(says, told) {
  return says.map((sentence, i) => sentence ?? told[i]);
}

for (const [i, c] of cases.entries()) {
  test(`told as the table says: ${c.name}`, async () => {
    await openOnce();
    await passOfCase(page, c, startStates[i]);
    const { fallback, region } = await toldWords(page);
    assert.deepEqual(fallback, expected(c.says, fallback));
    assert.deepEqual(region, fallback);
  });
}

function countRegionChanges(page) {
  return page.evaluate(() => {
    window.regionChanges = 0;
    new MutationObserver((changes) => { window.regionChanges += changes.length; })
      .observe(document.getElementById('surface-words'),
               { childList: true, subtree: true, characterData: true });
  });
}

test('the live region is left alone while the words stay the same, and changes with them', async () => {
  await openOnce();
  const circle = 'Строка 1: окружность, центр 10, 10, радиус 5, чёрная.';
  await showScript(page, 'Окружность 10, 10, 5');
  await setZoom(page, 1);
  await countRegionChanges(page);
  // Перерисовать (F5), and another zoom: the same figures in the script's own numbers.
  let before = await passCount(page);
  await press(page, 'F5');
  await waitForPicture(page, before);
  await setZoom(page, 3);
  assert.equal(await page.evaluate(() => window.regionChanges), 0);
  assert.deepEqual(await toldWords(page), { fallback: [circle], region: [circle] });

  before = await passCount(page);
  await pasteOverText(page, 'Окружность 10, 10, 6');
  await waitForPicture(page, before);
  assert.ok(await page.evaluate(() => window.regionChanges) > 0);
  const six = 'Строка 1: окружность, центр 10, 10, радиус 6, чёрная.';
  assert.deepEqual(await toldWords(page), { fallback: [six], region: [six] });
});

test('an edit of one line tells that line again, not the whole picture', async () => {
  await openOnce();
  const lines = ['Окружность 10, 10, 5', 'Окружность 30, 30, 5', 'Окружность 50, 50, 5'];
  await showScript(page, lines.join('\n'));
  await page.evaluate(() => {
    window.regionAdded = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        window.regionAdded.push(...[...change.addedNodes].map((n) => n.textContent));
      }
    }).observe(document.getElementById('surface-words'), { childList: true });
  });
  lines[1] = 'Окружность 30, 30, 7';
  scriptShown = lines.join('\n');
  await replaceText(page, scriptShown);
  assert.deepEqual(await page.evaluate(() => window.regionAdded),
                   ['Строка 2: окружность, центр 30, 30, радиус 7, чёрная.']);
  const { fallback, region } = await toldWords(page);
  assert.equal(fallback.length, 3);
  assert.deepEqual(region, fallback);
});

test('the step mode tells the picture up to the cursor, and the whole one again after it', async () => {
  await openOnce();
  const told = ['Строка 1: окружность, центр 10, 10, радиус 5, чёрная.',
                'Строка 2: линия от 1, 2 до 3, 4, чёрная.',
                'Строка 3: окружность, центр 20, 20, радиус 5, чёрная.'];
  await showScript(page, 'Окружность 10, 10, 5\nЛиния 1, 2, 3, 4\nОкружность 20, 20, 5');
  await press(page, 'Control+Home');
  let before = await passCount(page);
  await press(page, 'F8');
  await waitForPicture(page, before);
  assert.deepEqual(await toldWords(page), { fallback: told.slice(0, 1), region: told.slice(0, 1) });

  before = await passCount(page);
  await press(page, 'ArrowDown');
  await waitForPicture(page, before);
  assert.deepEqual((await toldWords(page)).fallback, told.slice(0, 2));

  before = await passCount(page);
  await press(page, 'F8');
  await waitForPicture(page, before);
  assert.deepEqual(await toldWords(page), { fallback: told, region: told });
});
