// The page with the keyboard alone: from the page's start Tab and Shift+Tab reach every command
// in order, each with a focus ring (none after a click); the editor's way out is Escape, then
// Tab; Enter and Space work the commands; the boxes and windows take the focus, close with the
// keyboard and give the focus back.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import {
  openPage, passCount, pasteOverText, replaceText, sharedBrowser, waitForPicture,
} from './harness.mjs';

const shared = sharedBrowser();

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

// The browser-driving calls, each in one place.
function key(page, name) {
  return page.keyboard.press(name);
}

function click(page, selector) {
  return page.locator(selector).click();
}

// A key, then what has the focus.
async function press(page, name) {
  await key(page, name);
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
    if ((await press(page, key)) === id) return;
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
  await page.waitForFunction(() => document.documentElement.dataset.target === 'script');
  await key(page, 'F8');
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
    backwards.push(await press(page, 'Shift+Tab'));
    assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  }
  assert.deepEqual(backwards, [...ids].reverse());

  const forwards = [ids[0]];
  for (let i = 1; i < ids.length; ++i) forwards.push(await press(page, 'Tab'));
  assert.deepEqual(forwards, ids);
  assert.equal(await press(page, 'Tab'), 'editor');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  // Tab types a tab in the editor; Escape first lets it move on.
  await key(page, 'Escape');
  assert.equal(await press(page, 'Tab'), 'zoom');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  assert.equal(await press(page, 'Shift+Tab'), 'editor');
  await key(page, 'Escape');
  assert.equal(await press(page, 'Shift+Tab'), ids.at(-1));
  await page.close();
});

test('Ctrl+M makes Tab move the focus out of the editor until it is pressed again', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await key(page, 'Control+KeyM');
  assert.equal(await press(page, 'Tab'), 'zoom');
  assert.equal(await press(page, 'Shift+Tab'), 'editor');
  assert.equal(await press(page, 'Shift+Tab'), 'command-print');
  assert.equal(await press(page, 'Tab'), 'editor');
  await key(page, 'Control+KeyM');
  assert.equal(await press(page, 'Tab'), 'editor');
  assert.equal(await editorContent(page), '\t');
  await page.close();
});

test('a click leaves no focus ring; the next key brings it', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await click(page, '#command-grid');
  assert.equal(await focused(page), 'command-grid');
  assert.deepEqual(await focusRing(page), { ring: false, keyboard: false });
  assert.equal(await press(page, 'Shift+Tab'), 'command-step');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  await page.close();
});

test('Enter, Space and the arrows work the commands, the slider and the examples', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const pressed = () => page.evaluate(
    () => document.getElementById('command-grid').getAttribute('aria-pressed'));
  await moveFocusTo(page, 'command-grid');
  await key(page, 'Space');
  assert.equal(await pressed(), 'true');
  await key(page, 'Enter');
  assert.equal(await pressed(), 'false');

  let before = await passCount(page);
  await moveFocusTo(page, 'command-redraw');
  await key(page, 'Enter');
  await waitForPicture(page, before);

  assert.equal(await press(page, 'Tab'), 'examples');
  const example = await page.evaluate(
    () => document.querySelector('#examples option:not([value=""])').value);
  await key(page, 'ArrowDown');
  await page.waitForFunction((name) => document.title === `${name}.txt - Контурин`, example);
  // The example's script is there to read and edit at once.
  assert.equal(await focused(page), 'editor');

  await key(page, 'Escape');
  assert.equal(await press(page, 'Tab'), 'zoom');
  before = await passCount(page);
  await key(page, 'ArrowRight');
  await waitForPicture(page, before);
  assert.equal(await page.evaluate(() => document.getElementById('zoom').value), '2');
  await page.close();
});

test('a question box takes the focus, answers with the keyboard and gives the focus back', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Окружность 10, 10, 5');
  await moveFocusTo(page, 'command-new');
  await key(page, 'Enter');
  const title = 'Вопрос';
  assert.equal(await focused(page), `${title}: Да`);
  assert.equal(await press(page, 'Tab'), `${title}: Нет`);
  assert.equal(await press(page, 'Shift+Tab'), `${title}: Да`);
  assert.equal(await press(page, 'Escape'), 'command-new');
  assert.equal(await openBoxes(page), 0);
  assert.equal(await editorContent(page), 'Окружность 10, 10, 5');

  await key(page, 'Space');
  assert.equal(await focused(page), `${title}: Да`);
  const before = await passCount(page);
  assert.equal(await press(page, 'Enter'), 'command-new');
  await waitForPicture(page, before);
  assert.equal(await editorContent(page), '');

  // Unsaved changes before an example: Да, Нет and Отмена in that order; Отмена keeps them.
  await focusEditor(page);
  await pasteOverText(page, 'Линия 1, 2, 3, 4');
  await key(page, 'Escape');
  await moveFocusTo(page, 'examples');
  await key(page, 'ArrowDown');
  await page.waitForFunction(() => document.querySelector('dialog[open]') !== null);
  assert.equal(await focused(page), `${title}: Да`);
  assert.equal(await press(page, 'Tab'), `${title}: Нет`);
  assert.equal(await press(page, 'Tab'), `${title}: Отмена`);
  assert.equal(await press(page, 'Enter'), 'examples');
  assert.equal(await editorContent(page), 'Линия 1, 2, 3, 4');
  await page.close();
});

test('the help and about windows take the focus and close with the keyboard', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await moveFocusTo(page, 'command-help');
  await key(page, 'Enter');
  assert.equal(await focused(page), 'Справка: Закрыть');
  assert.deepEqual(await focusRing(page), { ring: true, keyboard: true });
  assert.equal(await press(page, 'Escape'), 'command-help');
  assert.equal(await openBoxes(page), 0);
  await key(page, 'Space');
  assert.equal(await press(page, 'Enter'), 'command-help');
  assert.equal(await openBoxes(page), 0);

  assert.equal(await press(page, 'Tab'), 'command-about');
  await key(page, 'Enter');
  assert.equal(await focused(page), 'О программе: Закрыть');
  assert.match(await press(page, 'Tab'), /^О программе: https?:/);
  assert.equal(await press(page, 'Shift+Tab'), 'О программе: Закрыть');
  assert.equal(await press(page, 'Space'), 'command-about');
  assert.equal(await openBoxes(page), 0);

  // F1 from the editor: the window has the focus, and Escape gives it back to the editor.
  await focusEditor(page);
  assert.equal(await press(page, 'F1'), 'Справка: Закрыть');
  assert.equal(await press(page, 'Escape'), 'editor');
  await page.close();
});
