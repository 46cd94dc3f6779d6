// The match in the page's core: the table of cases the core's suite reads too, answered through
// the page's wrapper (page/src/core.js): the label's text with the target's parts, and the
// difference view's marks in the colours of the core's legend.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { loadNodeCore } from '../tools/nodeCore.mjs';
import { siteDir } from './harness.mjs';
import { matchCases } from './matchCases.mjs';

const kFace = 0xefefef;
const kSheet = { width: 543, height: 441 };

function draw(core, script, { width, height }) {
  core.setScript(script);
  core.freshState();
  return core.runPass({ width, height, zoom: 1, background: kFace }).rgba;
}

function hex(rgba, width, x, y) {
  const at = (y * width + x) * 4;
  return `#${[0, 1, 2].map((i) => rgba[at + i].toString(16).padStart(2, '0')).join('')}`.toUpperCase();
}

test('the core matches each case of the table as the table says', async () => {
  const core = await loadNodeCore(siteDir);
  const legend = new Map(core.texts().differenceLegend.map(({ mark, colour }) => [mark, colour]));
  for (const c of matchCases()) {
    core.holdTargetPicture(draw(core, c.target, kSheet), kSheet.width, kSheet.height, kFace);
    core.holdPicture(draw(core, c.picture, c), c.width, c.height);
    assert.equal(core.matchText(kFace), c.text, c.name);
    const view = core.composeView({ face: kFace, width: c.width, height: c.height, differences: true });
    for (const [x, y, mark] of c.marks) {
      assert.equal(hex(view, c.width, x, y), legend.get(mark), `${c.name}: ${mark} at ${x}, ${y}`);
    }
  }
});

// The label asks at every move of the pointer, and the core keeps its answer: it must follow
// another background, and come back with the first.
test('the kept match follows the background and the picture', async () => {
  const core = await loadNodeCore(siteDir);
  const [copy, faceless] = ['the exact copy', 'the snowman without its face']
    .map((name) => matchCases().find((c) => c.name === name));
  core.holdTargetPicture(draw(core, copy.target, kSheet), kSheet.width, kSheet.height, kFace);
  core.holdPicture(draw(core, faceless.picture, kSheet), kSheet.width, kSheet.height);
  assert.equal(core.matchText(kFace), faceless.text);
  assert.notEqual(core.matchText(0x000000), faceless.text);
  assert.equal(core.matchText(kFace), faceless.text);
  core.holdPicture(draw(core, copy.picture, kSheet), kSheet.width, kSheet.height);
  assert.equal(core.matchText(kFace), copy.text);
  core.forgetTarget();
  assert.equal(core.matchText(kFace), '');
});
