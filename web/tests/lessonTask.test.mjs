// A task: the teacher saves the target on show with a few lines for the learner, as a PNG or a
// link; the learner opens it with its text, an empty editor (or its starting script) and the
// target's picture; a test task shows only the match. Neither the file nor the link holds the
// script that drew the target.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  button, download, editorText, loadTarget, locate, openPage, renderNatively, replaceText,
  sharedBrowser, waitUntil,
} from './harness.mjs';
import { decodePng, pictureDifference } from './png.mjs';

const shared = sharedBrowser();

// The teacher's target: its words must not travel with the task.
const kTarget = 'Окружность 100, 100, 50\nЦвет_закраски ЗЕЛЕНЫЙ\nЗакрасить 100, 100, ЧЕРНЫЙ\n';
const kTargetWords = ['Окружность', 'ЗЕЛЕНЫЙ', 'Закрасить'];
const kText = 'Нарисуй зелёный круг.\nЦентр — в точке 100, 100.';

// Образец… with the target script, then «Сохранить задание…» or «Ссылка на задание» answered
// with the text and whether the learner sees the target.
async function teacherPage() {
  const page = await openPage(shared.browser, shared.server.url);
  await loadTarget(page, 'образец.txt', Buffer.from(kTarget));
  await waitUntil(page, () => document.documentElement.dataset.target === 'script');
  await replaceText(page, 'Установить 100, 100');
  return page;
}

async function answerTask(page, { showsTarget, withScript = false }) {
  await waitUntil(page, () => document.querySelector('dialog.kt-task-dialog') !== null);
  await locate(page, 'dialog.kt-task-dialog textarea').fill(kText);
  if (!showsTarget) await locate(page, 'dialog.kt-task-dialog input[name="shows"]').click();
  if (withScript) await locate(page, 'dialog.kt-task-dialog input[name="script"]').click();
  await button(locate(page, 'dialog.kt-task-dialog'), 'Сохранить').click();
}

function holdsNoWordOf(bytes, words) {
  const text = Buffer.from(bytes).toString('utf8');
  return words.filter((word) => text.includes(word));
}

test('a saved task is the target\'s picture with the teacher\'s text, and opens as a task', async () => {
  const page = await teacherPage();
  const { bytes } = await download(page, async () => {
    await locate(page, '#command-save-task').click();
    await answerTask(page, { showsTarget: true, withScript: true });
  });
  // Any PNG reader sees the target's picture.
  assert.equal(pictureDifference(decodePng(bytes), renderNatively(kTarget).picture), null);
  assert.ok(Buffer.from(bytes).includes(Buffer.from(kText)));
  assert.deepEqual(holdsNoWordOf(bytes, kTargetWords), []);
  // The starting script the teacher chose: the editor's, not the target's.
  assert.ok(Buffer.from(bytes).includes(Buffer.from('Установить 100, 100')));

  const learner = await openPage(shared.browser, shared.server.url);
  await loadTarget(learner, 'задание.png', bytes);
  await waitUntil(learner, () => document.documentElement.dataset.target === 'picture');
  assert.equal(await locate(learner, '#task-text').textContent(), kText);
  assert.equal(await locate(learner, '#task-text').isVisible(), true);
  assert.equal(await locate(learner, '#command-differences').isDisabled(), false);
  await page.close();
  await learner.close();
});

test('a task link gives the learner the text, its own editor and only the match', async () => {
  const page = await teacherPage();
  await locate(page, '#command-task-link').click();
  await answerTask(page, { showsTarget: false });
  await waitUntil(page, () => document.documentElement.dataset.shared !== undefined);
  const address = await page.evaluate(() => document.documentElement.dataset.shared);
  const fragment = new URL(address).hash.slice(1);
  assert.match(fragment, /^task=[A-Za-z0-9_-]+$/);
  const file = Buffer.from(fragment.slice('task='.length), 'base64url');
  assert.deepEqual(holdsNoWordOf(file, [...kTargetWords, 'Установить']), []);

  const learner = await openPage(shared.browser, shared.server.url);
  await replaceText(learner, 'Линия 1, 1, 5, 5');
  await learner.evaluate((hash) => { location.hash = hash; }, `#${fragment}`);
  // The learner's unsaved text is asked about first.
  await button(locate(learner, 'dialog.kt-dialog'), 'Нет').click();
  await waitUntil(learner, () => document.documentElement.dataset.target === 'picture');
  assert.equal(await locate(learner, '#task-text').textContent(), kText);
  assert.equal(await editorText(learner), '');
  // Only the match: no ghost, no differences.
  assert.equal(await locate(learner, '#command-differences').isDisabled(), true);
  await waitUntil(learner, () => /^совпадение/.test(document.getElementById('coordinates').textContent));
  await replaceText(learner, kTarget);
  await waitUntil(learner,
    () => /^совпадение 100,0 %/.test(document.getElementById('coordinates').textContent));
  await page.close();
  await learner.close();
});

test('a task link that is not one changes nothing but the message line', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  await replaceText(page, 'Линия 1, 1, 5, 5');
  for (const fragment of ['task=AAAA', 'task=!!', 'task=AAAA&s=AwA']) {
    await page.evaluate((hash) => { location.hash = hash; }, `#${fragment}`);
    await waitUntil(page, () => /Ссылка не открыта/.test(document.getElementById('message').textContent));
    assert.equal(await editorText(page), 'Линия 1, 1, 5, 5', fragment);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
  }
  await page.close();
});

test('a task sheet prints the task\'s text and the target, with the grid when it is on, and no script',
     async () => {
  const page = await teacherPage();
  // The browser's print dialog is not a headless one's: printing is its beforeprint alone.
  await page.evaluate(() => { window.print = () => window.dispatchEvent(new Event('beforeprint')); });
  const printed = async () => {
    await locate(page, '#command-print-task').click();
    await waitUntil(page, () => document.querySelector('dialog.kt-task-dialog') !== null);
    await locate(page, 'dialog.kt-task-dialog textarea').fill(kText);
    await button(locate(page, 'dialog.kt-task-dialog'), 'Печать').click();
    await waitUntil(page, () => document.getElementById('print-text').textContent !== '');
    return page.evaluate(async () => {
      const image = document.getElementById('print-picture');
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
      return { text: document.getElementById('print-text').textContent,
               lines: document.querySelectorAll('#print-script li').length,
               width: canvas.width, height: canvas.height, rgba: [...data] };
    });
  };
  const sheet = await printed();
  assert.equal(sheet.text, kText);
  assert.equal(sheet.lines, 0);
  const picture = { width: sheet.width, height: sheet.height, rgba: Uint8Array.from(sheet.rgba) };
  assert.equal(pictureDifference(picture, renderNatively(kTarget).picture), null);

  await page.evaluate(() => { document.getElementById('print-text').textContent = ''; });
  await locate(page, '#command-grid').click();
  const gridded = await printed();
  // A line of the grid every 10 units crosses the target's picture.
  const at = (4 * (5 * gridded.width + 10));
  assert.notDeepEqual(gridded.rgba.slice(at, at + 3), sheet.rgba.slice(at, at + 3));
  await page.close();
});
