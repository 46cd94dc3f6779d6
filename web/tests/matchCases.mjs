// The table of match cases the core's suite reads too (tests/script/match_cases.txt; its head
// says how it is written), its pieces put in their place.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { repoRoot } from './harness.mjs';

export function matchCases() {
  const rows = readFileSync(join(repoRoot, 'tests/script/match_cases.txt'), 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => JSON.parse(line));
  const pieces = new Map();
  const script = (lines) => lines.flatMap((line) => (line.startsWith('@') ? pieces.get(line.slice(1)) : [line]));
  const cases = [];
  for (const row of rows) {
    if (row[0] === 'piece') {
      pieces.set(row[1], script(row[2]));
      continue;
    }
    const [name, target, picture, width, height, text, marks] = row;
    cases.push({ name, target: script(target).join('\n'), picture: script(picture).join('\n'),
                 width, height, text, marks });
  }
  return cases;
}
