// The document commands beyond Open and Save's bytes: Save writes back into the opened file
// where the browser allows it, a dropped file opens, the questions about unsaved changes and
// clearing, and Save picture's PNG holds the surface's pixels.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  button, editorText, locate, openPage, passCount, press, readSurface, replaceText, savedPicture,
  sharedBrowser, typeKeys, waitForPicture, waitForPrivateFileText,
} from './harness.mjs';
import { pictureDifference } from './png.mjs';

const shared = sharedBrowser();

test('Save writes into the file Open picked, through its handle', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  // The picker hands out a file of the origin's private file system, which a page may write.
  await page.evaluate(async () => {
    const folder = await navigator.storage.getDirectory();
    const handle = await folder.getFileHandle('рисунок.txt', { create: true });
    const writable = await handle.createWritable();
    await writable.write(new TextEncoder().encode('Окружность 100, 100, 50\nЛиния к 1, 2'));
    await writable.close();
    window.showOpenFilePicker = async () => [handle];
  });
  const before = await passCount(page);
  await locate(page, '#command-open').click();
  await waitForPicture(page, before);
  assert.equal(await page.title(), 'рисунок.txt - Контурин');
  await press(page, 'Control+End');
  await typeKeys(page, 'Эллипс 1, 2, 3, 4');
  await press(page, 'Control+S');
  await waitForPrivateFileText(page, 'рисунок.txt',
                               'Окружность 100, 100, 50\r\nЛиния к 1, 2\r\nЭллипс 1, 2, 3, 4\r\n');
  await page.close();
});

test('a file dropped on the page opens, after the question about unsaved changes', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Линия 1, 2, 3, 4');
  const drop = (text) => page.evaluate((t) => {
    const data = new DataTransfer();
    data.items.add(new File([t], 'брошенный.txt', { type: 'text/plain' }));
    document.querySelector('.kt-pane').dispatchEvent(
      new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, text);

  await drop('Окружность 10, 10, 5\r\n');
  const question = locate(page, 'dialog.kt-dialog', { hasText: 'Сохранить изменения?' });
  assert.deepEqual(await question.locator('button').allTextContents(), ['Да', 'Нет', 'Отмена']);
  await button(question, 'Отмена').click();
  assert.equal(await editorText(page), 'Линия 1, 2, 3, 4');

  await drop('Окружность 10, 10, 5\r\n');
  const before = await passCount(page);
  await button(question, 'Нет').click();
  await waitForPicture(page, before);
  assert.equal(await editorText(page), 'Окружность 10, 10, 5\n');
  assert.equal(await page.title(), 'брошенный.txt - Контурин');
  await page.close();
});

test('New asks before it clears the script', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Линия 1, 2, 3, 4');
  const question = locate(page, 'dialog.kt-dialog',
                          { hasText: 'Вы действительно хотите очистить все данные?' });
  await locate(page, '#command-new').click();
  await button(question, 'Нет').click();
  assert.equal(await editorText(page), 'Линия 1, 2, 3, 4');
  const before = await passCount(page);
  await locate(page, '#command-new').click();
  await button(question, 'Да').click();
  await waitForPicture(page, before);
  assert.equal(await editorText(page), '');
  await page.close();
});

test('Save picture downloads a PNG of exactly the surface', async () => {
  const page = await openPage(shared.browser, shared.server.url, { width: 320, height: 200 });
  await replaceText(page, 'Цвет_закраски СИНИЙ\nОкружность 100, 100, 60\nЗакрасить 100, 100, ЧЕРНЫЙ');
  assert.equal(pictureDifference(await savedPicture(page), await readSurface(page)), null);
  await page.close();
});
