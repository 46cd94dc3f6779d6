// Typing in the page: key events redraw the picture after a pause or at once with Ctrl+Enter,
// a faulty line shows its message under the surface with the lines above it drawn, and a long
// script's pass never holds up the editor.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  editorText, installClock, locate, message, openPage, passCount, press, readSurface,
  renderNatively, replaceText, sharedBrowser, typeKeys, waitForPicture,
} from './harness.mjs';
import { pictureDifference } from './png.mjs';

const shared = sharedBrowser();

async function assertDrawsAsNative(page, text) {
  const native = renderNatively(text);
  assert.equal(pictureDifference(await readSurface(page), native.picture), null);
  assert.equal(await message(page), native.faults.at(-1) ?? '');
}

test('typed Cyrillic redraws after a pause in typing, not before', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const clock = await installClock(page);
  await locate(page, '.cm-content').focus();
  const before = await passCount(page);
  const script = 'Окружность 100, 100, 50\nЦвет_рисования КРАСНЫЙ\nЛиния к 300, 200';
  await typeKeys(page, script);
  assert.equal(await editorText(page), script);
  await clock.runFor(200);
  assert.equal(await passCount(page), before);
  assert.equal(await page.evaluate(() => document.documentElement.dataset.pass), 'pending');
  await clock.runFor(200);
  await waitForPicture(page, before);
  await assertDrawsAsNative(page, script);
  await page.close();
});

test('Ctrl+Enter redraws at once, without waiting for the pause', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const clock = await installClock(page);
  await locate(page, '.cm-content').focus();
  const before = await passCount(page);
  await typeKeys(page, 'Прямоугольник 10, 10, 200, 100');
  await press(page, 'Control+Enter');
  await waitForPicture(page, before);
  await assertDrawsAsNative(page, 'Прямоугольник 10, 10, 200, 100');
  // The editor took the keys as a command, not as a line break.
  assert.equal(await editorText(page), 'Прямоугольник 10, 10, 200, 100');
  await page.close();
});

test('a faulty line shows its message under the lines above it, marks its number, and goes', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const faulty = 'Окружность 100, 100, 50\nЛиния 0, 0, 300, 300\nЭллипс 1, 2, 3\nОкружность 300, 300, 50';
  await replaceText(page, faulty);
  assert.equal(await message(page), 'Ошибка в команде Эллипс (строка 3)');
  await assertDrawsAsNative(page, faulty);
  assert.equal(await locate(page, '.cm-gutterElement.kt-fault-line').textContent(), '3');
  assert.equal(await locate(page, '.cm-line.kt-fault-line').textContent(), 'Эллипс 1, 2, 3');
  assert.equal(await locate(page, 'dialog').count(), 0);

  // F5 while the fault is remembered reports it again; an edit that mends it clears it.
  let before = await passCount(page);
  await press(page, 'F5');
  await waitForPicture(page, before);
  assert.equal(await message(page), 'Ошибка в команде Эллипс (строка 3)');
  const mended = faulty.replace('Эллипс 1, 2, 3', 'Эллипс 1, 2, 3, 4');
  await replaceText(page, mended);
  assert.equal(await message(page), '');
  assert.equal(await locate(page, '.kt-fault-line').count(), 0);
  await assertDrawsAsNative(page, mended);

  await replaceText(page, 'Квадрат 1, 2');
  assert.equal(await message(page), 'Неизвестная команда КВАДРАТ 1, 2 (строка 1)');
  before = await passCount(page);
  await locate(page, '#zoom').fill('2');
  await waitForPicture(page, before);
  // A repaint at another zoom stops silently at the remembered fault; its message stays.
  assert.equal(await message(page), 'Неизвестная команда КВАДРАТ 1, 2 (строка 1)');
  await page.close();
});

test('a 100,000-line script keeps the editor answering while its pass runs', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const lines = [];
  for (let i = 0; i < 100000; ++i) lines.push(`Окружность ${200 + (i % 100)}, 220, ${150 + (i % 50)}`);
  const script = lines.join('\n');
  await replaceText(page, script);

  // Keys typed while the long pass runs reach the editor before the pass ends.
  await page.evaluate(() => {
    window.keysWhilePending = 0;
    document.addEventListener('keydown', () => {
      if (document.documentElement.dataset.pass === 'pending') ++window.keysWhilePending;
    }, true);
  });
  const before = await passCount(page);
  await press(page, 'Control+End');
  await press(page, 'Control+Enter');
  await typeKeys(page, '\nЛиния 0, 0, 543, 441');
  assert.ok(await page.evaluate(() => window.keysWhilePending) > 0,
            'no key was handled while the pass ran');
  await press(page, 'Control+Enter');
  await waitForPicture(page, before);
  assert.equal(await locate(page, '.cm-content').evaluate(
    () => document.querySelector('.cm-line:last-child').textContent), 'Линия 0, 0, 543, 441');
  await assertDrawsAsNative(page, `${script}\nЛиния 0, 0, 543, 441`);
  await page.close();
});
