// The table of the picture's text alternative (tests/script/text_alternative_cases.txt), which
// the core's own suite reads too: one case a line as a JSON array, # lines and blank lines
// aside. Each case as { name, zoom, start, script, says }: `start` null for a first pass, or
// { x, y, fill, remembered }; `script` the editor's text; `says` the sentences, null for one
// the table does not write out.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { repoRoot } from './harness.mjs';

export const casesPath = join(repoRoot, 'tests/script/text_alternative_cases.txt');

function scriptText(lines) {
  const alike = ([count, line]) => Array(count).fill(line);
  return lines.flatMap((line) => (Array.isArray(line) ? alike(line) : [line])).join('\n');
}

function sentences(says) {
  return says.flatMap((said) => (typeof said === 'number' ? Array(said).fill(null) : [said]));
}

function start(values) {
  if (values.length === 0) return null;
  const [x, y, fill, remembered] = values;
  return { x, y, fill, remembered };
}

export function textAlternativeCases() {
  return readFileSync(casesPath, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => JSON.parse(line))
    .map(([kind, name, zoom, begin, script, says]) => {
      if (kind !== 'pass') throw new Error(`${casesPath}: no case of the kind ${kind}`);
      return { name, zoom, start: start(begin), script: scriptText(script), says: sentences(says) };
    });
}
