// The page's bookkeeping of passes, with a stand-in worker whose replies the test hands back in
// any order: only the newest request's result reaches the surface, its end state is what the
// next pass starts from, and a forgotten fault stays forgotten until a pass has taken it in.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Passes } from '../page/src/passes.js';

function setUp() {
  const sent = [];
  const shown = [];
  const answers = [];
  const worker = { postMessage: (message) => sent.push(message) };
  const passes = new Passes(worker, 'fresh', (result) => shown.push(result),
                            (answer) => answers.push(answer));
  const reply = (id, extra = {}) => worker.onmessage({ data: { id, state: `after ${id}`, errorLine: -1,
                                                                 ...extra } });
  const size = { width: 10, height: 10, zoom: 1, background: 0 };
  return { passes, sent, shown, answers, reply, size };
}

test('a result that comes after a newer request is dropped, with its state', () => {
  const { passes, sent, shown, reply, size } = setUp();
  passes.setText('Линия 1, 2, 3, 4');
  passes.request(size);
  passes.setText('Линия 1, 2, 3, 5');
  passes.request(size);
  reply(1);
  assert.deepEqual(shown, []);
  reply(2);
  assert.deepEqual(shown.map((r) => r.id), [2]);
  passes.request(size);
  assert.equal(sent[2].state, 'after 2');
  assert.equal(sent[0].state, 'fresh');
  assert.equal(sent[1].state, 'fresh');
});

test('the text goes to the worker once per version', () => {
  const { passes, sent, size } = setUp();
  passes.setText('A');
  passes.request(size);
  passes.request(size);
  passes.setText('B');
  passes.request(size);
  assert.deepEqual(sent.map((m) => m.text), ['A', undefined, 'B']);
  assert.deepEqual(sent.map((m) => m.textVersion), [1, 1, 2]);
});

test('a forgotten fault is asked for until a pass that forgot it is adopted', () => {
  const { passes, sent, reply, size } = setUp();
  passes.forgetErrorLine();
  passes.request(size);
  passes.request(size);
  reply(1);  // superseded: the next request must still forget
  passes.request(size);
  assert.deepEqual(sent.map((m) => m.forgetErrorLine), [true, true, true]);
  reply(3);
  passes.request(size);
  assert.equal(sent[3].forgetErrorLine, false);
});

test('after an opening pass its fault is shown but not remembered', () => {
  const { passes, sent, shown, reply, size } = setUp();
  passes.request(size);
  passes.forgetAfterNextPass();
  reply(1, { errorLine: 4, errorText: 'Ошибка в команде Эллипс (строка 5)' });
  assert.equal(shown[0].errorLine, -1);
  assert.equal(shown[0].errorText, 'Ошибка в команде Эллипс (строка 5)');
  passes.request(size);
  assert.equal(sent[1].forgetErrorLine, true);
});

test('a changed text is read once, when a pass asks for it', () => {
  const { passes, sent, size } = setUp();
  let reads = 0;
  const read = () => {
    ++reads;
    return 'Линия 1, 2, 3, 4';
  };
  passes.textChanged(read);
  passes.textChanged(read);
  assert.equal(reads, 0);
  passes.request(size);
  passes.request(size);
  assert.equal(reads, 1);
  assert.deepEqual(sent.map((m) => m.text), ['Линия 1, 2, 3, 4', undefined]);
});

test("a fresh pass reaches the surface and leaves the carried state and the faults' bookkeeping alone", () => {
  const { passes, sent, shown, reply, size } = setUp();
  passes.request(size);
  reply(1);
  passes.forgetErrorLine();
  passes.forgetAfterNextPass();
  passes.request({ ...size, upto: 3, fresh: true });
  assert.equal(sent[1].state, null);
  assert.equal(sent[1].forgetErrorLine, false);
  assert.equal(sent[1].upto, 3);
  reply(2, { state: 'after the step', errorLine: 2 });
  assert.deepEqual(shown.map((r) => [r.id, r.errorLine]), [[1, -1], [2, 2]]);
  passes.request(size);
  assert.equal(sent[2].state, 'after 1');
  assert.equal(sent[2].forgetErrorLine, true);
  // The opening pass's fault is still shown once and then forgotten, by the next whole pass.
  reply(3, { errorLine: 4 });
  assert.equal(shown[2].errorLine, -1);
});

test('a question about a picture starts where its pass did and never takes the place of a pass', () => {
  const { passes, sent, shown, answers, reply, size } = setUp();
  passes.forgetErrorLine();
  passes.request(size);
  reply(1);
  const { request } = shown[0];
  passes.request(size);
  passes.ask('point', request, { upto: 5, record: false });
  assert.deepEqual(
    [sent[2].id, sent[2].state, sent[2].forgetErrorLine, sent[2].upto, sent[2].purpose, sent[2].picture],
    [1, 'fresh', true, 5, 'point', false]);
  // Asked after pass 2: the worker leaves it unanswered once a newer pass is asked for.
  assert.equal(sent[2].passWhenAsked, 2);
  reply(1, { purpose: 'point', marks: { x: 7, y: 8 } });
  assert.deepEqual(answers.map((a) => [a.id, a.purpose]), [[1, 'point']]);
  reply(2);
  assert.deepEqual(shown.map((r) => r.id), [1, 2]);
  assert.equal(passes.pending, false);
});

test('a pass dropped on its way never reaches the surface', () => {
  const { passes, sent, shown, reply, size } = setUp();
  passes.request(size);
  assert.equal(passes.pending, true);
  passes.dropPending();
  assert.equal(passes.pending, false);
  assert.equal(sent[1].cancel, true);
  reply(1);
  assert.deepEqual(shown, []);
  passes.request(size);
  assert.equal(sent[2].state, 'fresh');
});
