// The editor's rules as the page gets them: the table of cases the core's and the desktop
// editor's suites read too (tests/script/editor_rules_cases.txt), answered by the built page's
// core through the page's own wrapper (page/src/core.js), in Node.js.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, test } from 'node:test';

import { loadNodeCore } from '../tools/nodeCore.mjs';
import {
  repoRoot, siteDir,
} from './harness.mjs';

// [kind, ...fields] for each case; the table's head says how it is written.
function ruleCases() {
  const table = readFileSync(join(repoRoot, 'tests/script/editor_rules_cases.txt'), 'utf8');
  return table
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => JSON.parse(line));
}

const cases = ruleCases();
const letters = { keyword: 'K', colorWord: 'C', number: 'N', comma: ',', comment: '/' };
const encoder = new TextEncoder();
const decoder = new TextDecoder();
// As the interpreter reads the editor's text: an unpaired surrogate becomes U+FFFD.
const readable = (text) => decoder.decode(encoder.encode(text));

// A colouring as the table writes it: "K«Эллипс» ~«ы 1, 2, 3, 4»".
function describe(line, { pieces, underline }) {
  const parts = pieces.map(({ from, to, kind }) => `${letters[kind]}«${readable(line.slice(from, to))}»`);
  if (underline >= 0) parts.push(`~«${readable(line.slice(underline))}»`);
  return parts.join(' ');
}

let core;
before(async () => {
  core = await loadNodeCore(siteDir);
});

test('the table of cases has both kinds of rule', () => {
  const kinds = new Set(cases.map(([kind]) => kind));
  assert.deepEqual([...kinds].sort(), ['colour', 'offer', 'offer at']);
});

test('each line is coloured as the table says', () => {
  for (const [, line, shown] of cases.filter(([kind]) => kind === 'colour')) {
    assert.equal(describe(line, core.colourLine(line)), shown, JSON.stringify(line));
  }
});

test('completion offers what the table says, where it says', () => {
  for (const [kind, line, ...rest] of cases.filter(([k]) => k.startsWith('offer'))) {
    const [cursor, words, start] = kind === 'offer' ? [line.length, rest[0]] : rest;
    const offer = core.offerAt(line, cursor);
    assert.equal(offer.words.join('|'), words, `${JSON.stringify(line)} at ${cursor}`);
    if (start !== undefined) assert.equal(offer.start, start, `${JSON.stringify(line)} at ${cursor}`);
  }
});
