// The page's bookkeeping of passes, with a stand-in worker whose replies the test hands back in
// any order: only the newest request's result reaches the surface, its end state is what the
// next pass starts from, and a forgotten fault stays forgotten until a pass has taken it in.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Passes } from '../page/src/passes.js';

function setUp() {
  const sent = [];
  const shown = [];
  const worker = { postMessage: (message) => sent.push(message) };
  const passes = new Passes(worker, 'fresh', (result) => shown.push(result));
  const reply = (id, extra = {}) => worker.onmessage({ data: { id, state: `after ${id}`, errorLine: -1,
                                                                 ...extra } });
  const size = { width: 10, height: 10, zoom: 1, background: 0 };
  return { passes, sent, shown, reply, size };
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
