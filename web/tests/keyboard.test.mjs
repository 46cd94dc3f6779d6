// The page with the keyboard alone: from the page's start Tab and Shift+Tab reach every command
// in order, each with a focus ring (none after a click); the editor's way out is Escape, then
// Tab; Enter and Space work the commands; the boxes and windows take the focus, close with the
// keyboard and give the focus back.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import {
  locate, openPage, passCount, pasteOverText, press, replaceText, sharedBrowser, waitForPicture,
  waitUntil,
} from './harness.mjs';

const shared = sharedBrowser();
// The space bar by the character it types, the name both browsers' drivers know it by.
const kSpace = ' ';

// What has the focus: a command's id, 'editor', or "Title: button" in a box or a window.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (element.closest('.cm-content')) return 'editor';
    const box = element.closest('dialog');
    if (box) {
      const title = box.querySelector('h2').firstChild.textContent;
      return `${title}: ${element.getAttribute('aria-label') ?? element.textContent}`;
    }
    return element.id || element.tagName.toLowerCase();
  });
}

// Whether the focus shows: a solid ring of 2 pixels or more around what has it (the editor's
// frame for the editor), and whether the browser takes it for the keyboard's.
function focusRing(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const framed = element.closest('.cm-editor') ?? element;
    const style = getComputedStyle(framed);
    return { ring: style.outlineStyle === 'solid' && parseFloat(style.outlineWidth) >= 2,
             keyboard: element.matches(':focus-visible') };
  });
}

// The toolbar's commands in their order on the page, and whether each is there to use now.
function toolbarCommands(page) {
  return page.evaluate(() => [...document.querySelectorAll('.kt-toolbar [id]')]
    .filter((element) => element.getClientRects().length > 0)
    .map((element) => ({ id: element.id, disabled: element.disabled })));
}

// A key, then what has the focus.
async function focusAfter(page, name) {
  await press(page, name);
  return focused(page);
}

function openBoxes(page) {
  return page.evaluate(() => document.querySelectorAll('dialog[open]').length);
}

function editorContent(page) {
  return page.evaluate(() => document.querySelector('.cm-content').textContent);
}

function focusEditor(page) {
  return page.evaluate(() => document.querySelector('.cm-content').focus());
}

// Presses `key` (Shift+Tab: back through the toolbar) until the command `id` has the focus.
async function moveFocusTo(page, id, key = 'Shift+Tab') {
  for (let i = 0; i < 40; ++i) {
    if ((await focusAfter(page, key)) === id) return;
  }
  assert.fail(`${key} never reached ${id}`);
}

// A page holding a target (by a link, as Поделиться makes it) in the step mode: every command
// of the toolbar can be used. The page starts with the focus in the editor.
async function pageWithEveryCommand() {
  const page = await openPage(shared.browser, shared.server.url);
  const file = (text) => deflateRawSync(Buffer.from(`${text}\r\n`)).toString('base64url');
  await page.evaluate((hash) => { location.hash = hash; },
                      `s=${file('Окружность 50, 50, 20')}&t=${file('Линия 5, 5, 100, 100')}`);
  await waitUntil(page, () => document.documentElement.dataset.target === 'script');
  await press(page, 'F8');
  return page;
}

test('Shift+Tab and Tab reach every command in order, the editor left by Escape and Tab', async () => {
  const page = await pageWithEveryCommand();
  const commands = await toolbarCommands(page);
  assert.deepEqual(commands.filter((c) => c.disabled), []);
  const ids = commands.map((c) => c.id);
  assert.equal(await focused(page), 'editor');

  const backwards = [];
  for (const _ of ids) {
    backwards.push(await focusAfter(page, 'Shift+Tab'));
    assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  }
  assert.deepEqual(backwards, [...ids].reverse());

  const forwards = [ids[0]];
  for (let i = 1; i < ids.length; ++i) forwards.push(await focusAfter(page, 'Tab'));
  assert.deepEqual(forwards, ids);
  assert.equal(await focusAfter(page, 'Tab'), 'editor');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  // Tab types a tab in the editor; Escape first lets it move on.
  await press(page, 'Escape');
  assert.equal(await focusAfter(page, 'Tab'), 'zoom');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  assert.equal(await focusAfter(page, 'Shift+Tab'), 'editor');
  await press(page, 'Escape');
  assert.equal(await focusAfter(page, 'Shift+Tab'), ids.at(-1));
  await page.close();
});

test('Ctrl+M makes Tab move the focus out of the editor until it is pressed again', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await press(page, 'Control+M');
  assert.equal(await focusAfter(page, 'Tab'), 'zoom');
  assert.equal(await focusAfter(page, 'Shift+Tab'), 'editor');
  assert.equal(await focusAfter(page, 'Shift+Tab'), 'command-print');
  assert.equal(await focusAfter(page, 'Tab'), 'editor');
  await press(page, 'Control+M');
  assert.equal(await focusAfter(page, 'Tab'), 'editor');
  assert.equal(await editorContent(page), '\t');
  await page.close();
});

test('a click leaves no focus ring; the next key brings it', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await locate(page, '#command-grid').click();
  assert.equal(await focused(page), 'command-grid');
  assert.deepEqual(await focusRing(page), { ring: false, keyboard: false });
  assert.equal(await focusAfter(page, 'Shift+Tab'), 'command-step');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  await page.close();
});

test('Enter, Space and the arrows work the commands, the slider and the examples', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const pressed = () => page.evaluate(
    () => document.getElementById('command-grid').getAttribute('aria-pressed'));
  await moveFocusTo(page, 'command-grid');
  await press(page, kSpace);
  assert.equal(await pressed(), 'true');
  await press(page, 'Enter');
  assert.equal(await pressed(), 'false');

  let before = await passCount(page);
  await moveFocusTo(page, 'command-redraw');
  await press(page, 'Enter');
  await waitForPicture(page, before);

  assert.equal(await focusAfter(page, 'Tab'), 'examples');
  const example = await page.evaluate(
    () => document.querySelector('#examples option:not([value=""])').value);
  await press(page, 'ArrowDown');
  await waitUntil(page, (name) => document.title === `${name}.txt - Контурин`, example);
  // The example's script is there to read and edit at once.
  assert.equal(await focused(page), 'editor');

  await press(page, 'Escape');
  assert.equal(await focusAfter(page, 'Tab'), 'zoom');
  before = await passCount(page);
  await press(page, 'ArrowRight');
  await waitForPicture(page, before);
  assert.equal(await page.evaluate(() => document.getElementById('zoom').value), '2');
  await page.close();
});

test('a question box takes the focus, answers with the keyboard and gives the focus back', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Окружность 10, 10, 5');
  await moveFocusTo(page, 'command-new');
  await press(page, 'Enter');
  const title = 'Вопрос';
  assert.equal(await focused(page), `${title}: Да`);
  assert.equal(await focusAfter(page, 'Tab'), `${title}: Нет`);
  assert.equal(await focusAfter(page, 'Shift+Tab'), `${title}: Да`);
  assert.equal(await focusAfter(page, 'Escape'), 'command-new');
  assert.equal(await openBoxes(page), 0);
  assert.equal(await editorContent(page), 'Окружность 10, 10, 5');

  await press(page, kSpace);
  assert.equal(await focused(page), `${title}: Да`);
  const before = await passCount(page);
  assert.equal(await focusAfter(page, 'Enter'), 'command-new');
  await waitForPicture(page, before);
  assert.equal(await editorContent(page), '');

  // Unsaved changes before an example: Да, Нет and Отмена in that order; Отмена keeps them.
  await focusEditor(page);
  await pasteOverText(page, 'Линия 1, 2, 3, 4');
  await press(page, 'Escape');
  await moveFocusTo(page, 'examples');
  await press(page, 'ArrowDown');
  await waitUntil(page, () => document.querySelector('dialog[open]') !== null);
  assert.equal(await focused(page), `${title}: Да`);
  assert.equal(await focusAfter(page, 'Tab'), `${title}: Нет`);
  assert.equal(await focusAfter(page, 'Tab'), `${title}: Отмена`);
  assert.equal(await focusAfter(page, 'Enter'), 'examples');
  assert.equal(await editorContent(page), 'Линия 1, 2, 3, 4');
  await page.close();
});

test('the help and about windows take the focus and close with the keyboard', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await moveFocusTo(page, 'command-help');
  await press(page, 'Enter');
  assert.equal(await focused(page), 'Справка: Закрыть');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  assert.equal(await focusAfter(page, 'Escape'), 'command-help');
  assert.equal(await openBoxes(page), 0);
  await press(page, kSpace);
  assert.equal(await focusAfter(page, 'Enter'), 'command-help');
  assert.equal(await openBoxes(page), 0);

  assert.equal(await focusAfter(page, 'Tab'), 'command-about');
  await press(page, 'Enter');
  assert.equal(await focused(page), 'О программе: Закрыть');
  assert.match(await focusAfter(page, 'Tab'), /^О программе: https?:/);
  assert.equal(await focusAfter(page, 'Shift+Tab'), 'О программе: Закрыть');
  assert.equal(await focusAfter(page, kSpace), 'command-about');
  assert.equal(await openBoxes(page), 0);

  // F1 from the editor: the window has the focus, and Escape gives it back to the editor.
  await focusEditor(page);
  assert.equal(await focusAfter(page, 'F1'), 'Справка: Закрыть');
  assert.equal(await focusAfter(page, 'Escape'), 'editor');
  await page.close();
});
