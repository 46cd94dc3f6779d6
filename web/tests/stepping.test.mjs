// The line behind a pixel, the figure behind a line and the step mode: the label and Ctrl+click,
// the highlight, the script drawn up to the cursor's line as konturin-render --upto draws it,
// and the marks over the picture staying on the screen.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  doubleClick, editorText, holding, locate, message, openPage, passCount, pixelPoint, press,
  readSurface, renderNatively, replaceText, savedPicture, sharedBrowser, typeKeys, waitForPicture,
  waitForScreen, waitUntil,
} from './harness.mjs';
import { pictureDifference } from './png.mjs';

const shared = sharedBrowser();
const lines = (...l) => l.join('\n');
const kFace = [0xef, 0xef, 0xef];

// The pointer over surface pixel (x, y), and the label once the line behind it is known.
async function pointAt(page, x, y) {
  const at = await pixelPoint(page, x, y);
  await page.mouse.move(at.x, at.y);
  await waitUntil(page, () => document.documentElement.dataset.record === 'known');
  return locate(page, '#coordinates').textContent();
}

async function ctrlClick(page, x, y) {
  const at = await pixelPoint(page, x, y);
  await holding(page, 'Control', () => page.mouse.click(at.x, at.y));
}

// The line the editor's cursor is on, counted from 1, as the focused editor shows it.
function cursorLine(page) {
  return page.evaluate(() => {
    let node = getSelection().anchorNode;
    while (node && !node.classList?.contains('cm-line')) node = node.parentNode;
    return [...document.querySelectorAll('.cm-line')].indexOf(node) + 1;
  });
}

// Presses a key that brings a new picture, and waits until it and its marks are on the screen.
async function pressForPicture(page, key) {
  const before = await passCount(page);
  await press(page, key);
  await waitForScreen(page, before);
}

async function cursorTo(page, line) {
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+Home');
  for (let i = 1; i < line; ++i) await press(page, 'ArrowDown');
}

const pixel = ({ rgba, width }, x, y) => [...rgba.subarray(4 * (y * width + x), 4 * (y * width + x) + 3)];

const kInk = [0, 0, 0];
const kEdge = [255, 255, 255];
const same = (a, b) => a.every((v, i) => v === b[i]);

// What the current point's cross puts at (x, y) when centred at (cx, cy): black arms of 5
// pixels, one pixel wide, edged in white a pixel further; null off the cross.
function crossColour(cx, cy, x, y) {
  const dx = Math.abs(x - cx);
  const dy = Math.abs(y - cy);
  if ((dy === 0 && dx <= 5) || (dx === 0 && dy <= 5)) return kInk;
  if ((dy <= 1 && dx <= 6) || (dx <= 1 && dy <= 6)) return kEdge;
  return null;
}

// Where the screen shows the saved picture with the current point's cross over it, and nothing
// else: the cross's centre, or null when the two do not differ.
function crossCentre(screen, saved) {
  const differing = [];
  for (let y = 0; y < saved.height; ++y) {
    for (let x = 0; x < saved.width; ++x) {
      if (!same(pixel(screen, x, y), pixel(saved, x, y))) differing.push([x, y]);
    }
  }
  if (differing.length === 0) return null;
  const xs = differing.map(([x]) => x);
  const ys = differing.map(([, y]) => y);
  const [left, right, top, bottom] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  assert.ok(right - left <= 12 && bottom - top <= 12, 'the screen differs beyond one cross');
  for (let cy = bottom - 6; cy <= top + 6; ++cy) {
    for (let cx = right - 6; cx <= left + 6; ++cx) {
      const fits = (() => {
        for (let y = cy - 6; y <= cy + 6; ++y) {
          for (let x = cx - 6; x <= cx + 6; ++x) {
            if (x < 0 || y < 0 || x >= saved.width || y >= saved.height) continue;
            const expected = crossColour(cx, cy, x, y) ?? pixel(saved, x, y);
            if (!same(pixel(screen, x, y), expected)) return false;
          }
        }
        return true;
      })();
      if (fits) return [cx, cy];
    }
  }
  assert.fail(`the pixels from ${left},${top} to ${right},${bottom} are not the cross`);
}

// The first line draws from the current point, which a pass of another start would have
// elsewhere.
const kLinesScript = lines(
  'Линия к 300, 200',
  '// a house without a roof',
  'Прямоугольник 20, 20, 200, 150',
  'Цвет_рисования КРАСНЫЙ',
  'Линия 0, 85, 300, 85',
  'Окружность 400, 300, 40',
);

test('the label names the line behind the pixel, and Ctrl+click puts the cursor there', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, kLinesScript);
  // pixel, the label, the line Ctrl+click puts the cursor on (0: it stays); the first before
  // an edit makes the next pass start at another point
  const cases = [
    [[250, 167], 'X 250  Y 167  строка 1', 1],
    [[20, 50], 'X 20  Y 50  строка 3', 3],
    [[100, 85], 'X 100  Y 85  строка 5', 5],
    [[200, 85], 'X 200  Y 85  строка 5', 5],
    [[400, 260], 'X 400  Y 260  строка 6', 6],
    [[300, 300], 'X 300  Y 300', 0],
    [[10, 10], 'X 10  Y 10', 0],
  ];
  for (const [[x, y], label, line] of cases) {
    await cursorTo(page, 4);
    assert.equal(await pointAt(page, x, y), label);
    await ctrlClick(page, x, y);
    // The editor has the keyboard, its cursor at the start of the line or where it was.
    await typeKeys(page, 'Ж');
    const text = (await editorText(page)).split('\n');
    const typedAt = line || 4;
    assert.equal(text[typedAt - 1], `Ж${kLinesScript.split('\n')[typedAt - 1]}`, label);
    const before = await passCount(page);
    await press(page, 'Control+Z');
    await waitForPicture(page, before);
  }
  await page.close();
});

test('at zoom 3 the label and the double-click read the pixel at that zoom', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, lines('Линия 10, 10, 100, 10', 'Окружность 60, 60, 20', 'Линия '));
  let before = await passCount(page);
  await locate(page, '#zoom').fill('3');
  await waitForPicture(page, before);
  assert.equal(await pointAt(page, 150, 30), 'X 50  Y 10  строка 1');
  assert.equal(await pointAt(page, 180, 120), 'X 60  Y 40  строка 2');
  assert.equal(await pointAt(page, 300, 300), 'X 100  Y 100');
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+End');
  before = await passCount(page);
  const at = await pixelPoint(page, 151, 29);
  await doubleClick(page, at.x, at.y);
  await waitForPicture(page, before);
  assert.equal((await editorText(page)).split('\n')[2], 'Линия 50, 10');
  await page.close();
});

const kStepScript = lines(
  'Установить 50, 40',
  'Линия к 200, 60',
  'Цвет_рисования КРАСНЫЙ',
  'Прямоугольник 20, 100, 180, 200',
  'Цвет_закраски СИНИЙ',
  'Закрасить 100, 150, КРАСНЫЙ',
  '// a circle',
  'Окружность 300, 150, 50',
);
// The sheet every pass draws on.
const kSize = { width: 543, height: 441 };
const kBlack = 'rgb(0, 0, 0)';
const kRed = 'rgb(255, 0, 0)';
const kWhite = 'rgb(255, 255, 255)';
const kBlue = 'rgb(0, 0, 255)';

function swatches(page) {
  return page.evaluate(() => ['pen-colour', 'fill-colour'].map(
    (id) => getComputedStyle(document.getElementById(id)).backgroundColor));
}

test("the step mode shows konturin-render --upto's picture at every line, the marks on the screen only", async () => {
  const page = await openPage(shared.browser, shared.server.url, kSize);
  await replaceText(page, kStepScript);
  const whole = await readSurface(page);
  assert.equal(await locate(page, '#command-next-line').isDisabled(), true);
  await cursorTo(page, 1);
  await pressForPicture(page, 'F8');
  assert.equal(await locate(page, '#command-step').getAttribute('aria-pressed'), 'true');
  // line, the current point after it (when the test knows it), the pen's and the fill's colours
  const steps = [
    [1, [50, 40], kBlack, kWhite],
    [2, [200, 60], kBlack, kWhite],
    [3, [200, 60], kRed, kWhite],
    [4, [200, 60], kRed, kWhite],
    [5, [200, 60], kRed, kBlue],
    [6, [200, 60], kRed, kBlue],
    [7, [200, 60], kRed, kBlue],
    [8, [200, 60], kRed, kBlue],
  ];
  for (const [line, point, pen, fill] of steps) {
    if (line > 1) await pressForPicture(page, 'F10');
    assert.equal(await cursorLine(page), line);
    const native = renderNatively(kStepScript, { ...kSize, upto: line });
    const saved = await savedPicture(page);
    assert.equal(pictureDifference(saved, native.picture), null, `line ${line}`);
    const centre = crossCentre(await readSurface(page), saved);
    assert.notEqual(centre, null, `line ${line}: no cross`);
    if (point) assert.deepEqual(centre, point, `line ${line}`);
    assert.deepEqual(await swatches(page), [pen, fill], `line ${line}`);
  }
  // Shift+F10 back up; F10 on the last line stays there.
  await press(page, 'F10');
  assert.equal(await cursorLine(page), 8);
  await pressForPicture(page, 'Shift+F10');
  await pressForPicture(page, 'Shift+F10');
  assert.equal(await cursorLine(page), 6);
  assert.equal(pictureDifference(await savedPicture(page),
                                 renderNatively(kStepScript, { ...kSize, upto: 6 }).picture), null);
  await pressForPicture(page, 'F8');
  assert.equal(pictureDifference(await readSurface(page), whole), null);
  assert.equal(await locate(page, '#step-colours').isHidden(), true);
  await page.close();
});

test('leaving the step mode shows the picture as it was, and the passes go on from where they were', async () => {
  const page = await openPage(shared.browser, shared.server.url, kSize);
  // A repaint draws from the point the pass before it ended at, so another picture than the
  // first pass's; the step passes end elsewhere.
  const script = lines('Линия к 100, 80', 'Установить 300, 200', 'Окружность 150, 100, 30');
  await replaceText(page, script);
  const whole = await readSurface(page);
  await cursorTo(page, 1);
  await pressForPicture(page, 'F8');
  await pressForPicture(page, 'F10');
  await pressForPicture(page, 'Control+End');
  await pressForPicture(page, 'Control+Home');
  await pressForPicture(page, 'F8');
  assert.equal(pictureDifference(await readSurface(page), whole), null);
  assert.equal(await locate(page, '#command-play').isDisabled(), true);
  await pressForPicture(page, 'F5');
  const repaint = renderNatively(script, { ...kSize, passes: 2 });
  assert.equal(pictureDifference(await readSurface(page), repaint.picture), null);
  await page.close();
});

test('scrubbing over a faulty line shows its message under the surface, and leaving shows the whole script\'s', async () => {
  const page = await openPage(shared.browser, shared.server.url, kSize);
  const script = lines('Окружность 100, 100, 50', 'Линия 0, 0, 300, 300', 'Эллипс 1, 2, 3',
                       'Окружность 300, 100, 40', 'Квадрат 1, 2');
  await replaceText(page, script);
  const whole = await readSurface(page);
  assert.equal(await message(page), 'Ошибка в команде Эллипс (строка 3)');
  await cursorTo(page, 1);
  await pressForPicture(page, 'F8');
  // line, the message
  const steps = [[1, ''], [2, ''], [3, 'Ошибка в команде Эллипс (строка 3)'],
                 [4, 'Ошибка в команде Эллипс (строка 3)'], [3, 'Ошибка в команде Эллипс (строка 3)'],
                 [2, '']];
  for (const [line, shown] of steps) {
    if (line !== await cursorLine(page)) {
      await pressForPicture(page, line > await cursorLine(page) ? 'ArrowDown' : 'ArrowUp');
    }
    assert.equal(await message(page), shown, `line ${line}`);
    assert.equal(await locate(page, 'dialog[open]').count(), 0);
    assert.equal(pictureDifference(await savedPicture(page),
                                   renderNatively(script, { ...kSize, upto: line }).picture), null);
  }
  assert.equal(await locate(page, '.cm-gutterElement.kt-fault-line').count(), 0);
  await pressForPicture(page, 'F8');
  assert.equal(pictureDifference(await readSurface(page), whole), null);
  assert.equal(await message(page), 'Ошибка в команде Эллипс (строка 3)');
  assert.equal(await locate(page, '.cm-gutterElement.kt-fault-line').textContent(), '3');
  await page.close();
});

test('typing in the step mode redraws at once, up to the cursor line', async () => {
  const page = await openPage(shared.browser, shared.server.url, kSize);
  await replaceText(page, lines('Окружность 100, 100, 50', 'Линия 0, 0, 300, 300'));
  await cursorTo(page, 1);
  await pressForPicture(page, 'F8');
  await press(page, 'End');
  const before = await passCount(page);
  await typeKeys(page, '\nПрямоугольник 10, 10, 60, 60');
  await waitForScreen(page, before);
  const script = await editorText(page);
  assert.equal(pictureDifference(await savedPicture(page),
                                 renderNatively(script, { ...kSize, upto: 2 }).picture), null);
  await page.close();
});

test('Воспроизвести moves the cursor down to the last line, and a key stops it', async () => {
  const page = await openPage(shared.browser, shared.server.url, kSize);
  const script = lines('Окружность 60, 60, 20', 'Окружность 120, 60, 20', 'Окружность 180, 60, 20',
                       'Окружность 240, 60, 20');
  await replaceText(page, script);
  await cursorTo(page, 1);
  await pressForPicture(page, 'F8');
  const play = locate(page, '#command-play');
  await press(page, 'Shift+F8');
  assert.equal(await play.getAttribute('aria-pressed'), 'true');
  await waitUntil(page, () =>
    document.getElementById('command-play').getAttribute('aria-pressed') === 'false');
  assert.equal(await cursorLine(page), 4);
  await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn' &&
    document.documentElement.dataset.view === 'drawn');
  assert.equal(pictureDifference(await savedPicture(page),
                                 renderNatively(script, { ...kSize, upto: 4 }).picture), null);

  await press(page, 'Control+Home');
  await play.click();
  await waitUntil(page, () => document.querySelectorAll('.cm-line')[1].contains(getSelection().anchorNode));
  await locate(page, '.cm-content').focus();
  await press(page, 'ArrowRight');
  assert.equal(await play.getAttribute('aria-pressed'), 'false');
  await page.close();
});

test("the figure of the cursor's line stands out, the rest faded, and never reaches the saved picture", async () => {
  const page = await openPage(shared.browser, shared.server.url, kSize);
  await replaceText(page, kStepScript);
  const whole = await readSurface(page);
  await cursorTo(page, 2);
  const before = await passCount(page);
  await locate(page, '#command-show-line').click();
  await waitUntil(page, () => document.documentElement.dataset.view === 'drawn');
  assert.equal(await passCount(page), before, 'the picture on the screen is not drawn again');
  // line, a pixel that line drew, a pixel another line drew, the current point after the line
  const cases = [
    [2, [50, 40], [20, 150], [200, 60]],
    [8, [300, 100], [50, 40], null],
    [4, [20, 150], [300, 100], null],
  ];
  for (const [line, own, other, point] of cases) {
    await cursorTo(page, line);
    await waitUntil(page, () => document.documentElement.dataset.view === 'drawn');
    const screen = await readSurface(page);
    const saved = await savedPicture(page);
    assert.equal(pictureDifference(saved, whole), null);
    assert.deepEqual(pixel(screen, ...own), pixel(whole, ...own), `line ${line}: its own pixel`);
    assert.notDeepEqual(pixel(screen, ...other), pixel(whole, ...other), `line ${line}: another's`);
    if (point) {
      const [x, y] = point;
      assert.deepEqual(pixel(screen, x + 3, y), kInk, `line ${line}: the cross's arm`);
    }
  }
  // A line that drew nothing: every pixel but the face's is faded, or under the cross at the
  // point the rectangle of line 4 left where line 2 ended.
  await cursorTo(page, 5);
  await waitUntil(page, () => document.documentElement.dataset.view === 'drawn');
  const screen = await readSurface(page);
  for (let y = 0; y < whole.height; ++y) {
    for (let x = 0; x < whole.width; ++x) {
      const drawn = pixel(whole, x, y);
      if (drawn.every((v, i) => v === kFace[i]) || crossColour(200, 60, x, y)) continue;
      assert.notDeepEqual(pixel(screen, x, y), drawn, `pixel ${x},${y}`);
    }
  }
  await locate(page, '#command-show-line').click();
  await waitUntil(page, () => document.documentElement.dataset.view === 'drawn');
  assert.equal(pictureDifference(await readSurface(page), whole), null);
  await page.close();
});

test('the worker answers questions after the newest pass, and none a newer pass makes pointless', async () => {
  const page = await shared.browser.context.newPage();
  await page.goto(shared.server.url);
  const replies = await page.evaluate(async () => {
    const worker = new Worker('pass-worker.js');
    const replies = [];
    let answered = null;
    worker.onmessage = ({ data }) => {
      replies.push(data);
      if (data.purpose) answered();
    };
    const answer = () => new Promise((resolve) => { answered = resolve; });
    const pass = { width: 40, height: 30, zoom: 1, background: 0xefefef, upto: -1, record: false,
                   textVersion: 1, state: null, forgetErrorLine: false };
    const question = { picture: false, passWhenAsked: 2 };
    // All four wait for the worker's core to load: the second pass replaces the first, and the
    // question about the first pass's picture is left unanswered.
    let answering = answer();
    worker.postMessage({ ...pass, id: 1, text: 'Линия 0, 10, 39, 10\nЛиния к 20, 29' });
    worker.postMessage({ ...pass, ...question, id: 1, purpose: 'point', upto: 1, passWhenAsked: 1 });
    worker.postMessage({ ...pass, id: 2, zoom: 2 });
    worker.postMessage({ ...pass, ...question, id: 2, zoom: 2, purpose: 'record', record: true });
    await answering;
    answering = answer();
    worker.postMessage({ ...pass, ...question, id: 2, zoom: 2, purpose: 'point', upto: 1 });
    await answering;
    worker.terminate();
    // null for what a reply lacks: a value brought out of the page keeps no undefined.
    return replies.map(({ id, purpose, marks, rgba, lines }) => ({
      id, purpose: purpose ?? null, marks, picture: Boolean(rgba),
      lines: lines ? [lines.length, lines[20 * 40 + 10], lines[20 * 40 + 30], lines[25 * 40 + 39]] : null,
    }));
  });
  const end = { x: 40, y: 58, pen: 0, fill: 0xffffff };
  assert.deepEqual(replies, [
    { id: 2, purpose: null, marks: end, picture: true, lines: null },
    { id: 2, purpose: 'record', marks: end, picture: false, lines: [1200, 1, 1, 0] },
    { id: 2, purpose: 'point', marks: { ...end, x: 78, y: 20 }, picture: false, lines: null },
  ]);
  await page.close();
});
