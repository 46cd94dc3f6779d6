// The faulty line's hint in the page: the table of cases the core's and the window's suites read
// too (tests/script/fault_hint_cases.txt), answered by the page's core through its wrapper
// (page/src/core.js); and in the page itself, the note under the faulty line in the editor and
// the line under the message, which wait while the learner types on that line.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { kHintPause } from '../page/src/faultHint.js';
import { loadNodeCore } from '../tools/nodeCore.mjs';
import {
  editorText, installClock, locate, message, openPage, passCount, pasteOverText, press,
  repoRoot, sharedBrowser, siteDir, typeKeys, waitForPicture, waitUntil,
} from './harness.mjs';

// [line, kind, facts] for each case; the table's head says how it is written.
function hintCases() {
  const table = readFileSync(join(repoRoot, 'tests/script/fault_hint_cases.txt'), 'utf8');
  return table
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => JSON.parse(line));
}

// What the hint lacks of the case's facts, or holds of what it must not; '' when it is right.
function missedFacts(facts, hint) {
  return facts
    .filter((fact) => (fact.startsWith('!') ? hint.includes(fact.slice(1)) : !hint.includes(fact)))
    .join('; ');
}

const cases = hintCases();
const faulty = cases.filter(([, kind]) => kind !== 'none');
const kGoodLine = 'Линия 10, 10, 50, 10';
// The page's pause in typing before a pass.
const kTypingPause = 300;

test('the core gives each line of the table its hint', async () => {
  const core = await loadNodeCore(siteDir);
  for (const [line, kind, facts] of cases) {
    const hint = core.faultHint(line);
    if (kind === 'none') {
      assert.equal(hint, null, line);
      continue;
    }
    assert.equal(hint?.kind, kind, `${line}: ${hint?.text}`);
    assert.equal(missedFacts(facts, hint.text), '', `${line}: ${hint.text}`);
  }
});

const shared = sharedBrowser();

const hintNote = (page) => page.evaluate(() => document.querySelector('.kt-fault-hint')?.textContent ?? '');
const hintLine = (page) => locate(page, '#fault-hint').textContent();

// The note stands between the editor's lines, right under the faulty one.
function noteFollowsLine(page, number) {
  return page.evaluate((n) => {
    const note = document.querySelector('.kt-fault-hint');
    const line = document.querySelectorAll('.cm-line')[n - 1];
    return Boolean(note && line &&
                   Math.abs(note.getBoundingClientRect().top - line.getBoundingClientRect().bottom) < 8);
  }, number);
}

// Each faulty line of the table under a good one, the cursor on the good line: the note and the
// message line tell the hint at once, the message stays the pass's, and the text stays the
// learner's.
test('every faulty line of the table gets its note and its message line', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  for (const [line, , facts] of faulty) {
    const script = `${kGoodLine}\n${line}`;
    const before = await passCount(page);
    await pasteOverText(page, script);
    await waitForPicture(page, before);
    await press(page, 'Control+Home');
    await waitUntil(page, () => document.querySelector('.kt-fault-hint') !== null);
    const note = await hintNote(page);
    assert.equal(missedFacts(facts, note), '', `${line}: ${note}`);
    assert.equal(await hintLine(page), note, line);
    assert.ok(await noteFollowsLine(page, 2), line);
    assert.match(await message(page), / \(строка 2\)$/, line);
    assert.equal(await editorText(page), script, line);
  }
  await page.close();
});

// The help window keeps the card as the desktop program shows it and says where hints appear.
test('the help says where the hints appear, below the card', async () => {
  const core = await loadNodeCore(siteDir);
  const page = await openPage(shared.browser, shared.server.url);
  await press(page, 'F1');
  const help = locate(page, 'dialog.kt-window', { hasText: 'Справка' });
  assert.equal(await help.locator('pre').textContent(), core.texts().helpCard);
  assert.match(await help.locator('p.kt-help-note').textContent(), /под этой строкой.*подсказка/);
  await page.close();
});

// While the learner types on the faulty line, its hint waits for a pause in the typing, or for
// the cursor to leave the line; a line that draws has no hint.
test('the line being typed gets its hint after a pause or when the cursor leaves it', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const clock = await installClock(page);
  await locate(page, '.cm-content').focus();
  await typeKeys(page, `${kGoodLine}\nОкружность 100, 100`);
  let before = await passCount(page);
  await clock.runFor(kTypingPause);
  await waitForPicture(page, before);
  assert.match(await message(page), /строка 2/);
  assert.equal(await hintNote(page), '');
  assert.equal(await hintLine(page), '');
  await clock.runFor(kHintPause);
  await waitUntil(page, () => document.querySelector('.kt-fault-hint') !== null);
  assert.match(await hintNote(page), /три числа/);
  assert.equal(await hintLine(page), await hintNote(page));

  // Typing again: the hint goes and waits; leaving the line brings it back at once.
  await typeKeys(page, ',');
  before = await passCount(page);
  await clock.runFor(kTypingPause);
  await waitForPicture(page, before);
  assert.equal(await hintNote(page), '');
  await press(page, 'ArrowUp');
  await waitUntil(page, () => document.querySelector('.kt-fault-hint') !== null);
  assert.match(await hintNote(page), /три числа/);

  // The line finished: no hint anywhere.
  await press(page, 'ArrowDown');
  await press(page, 'End');
  await typeKeys(page, ' 50');
  before = await passCount(page);
  await clock.runFor(kTypingPause);
  await waitForPicture(page, before);
  await clock.runFor(kHintPause);
  assert.equal(await message(page), '');
  assert.equal(await hintNote(page), '');
  assert.equal(await hintLine(page), '');
  await page.close();
});
