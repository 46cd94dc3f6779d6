// The pass worker: runs the drawing passes on its own core instance, so that the page never
// waits for a long script. Requests that arrive while a pass runs are coalesced: only the newest
// pass is drawn, since the page would throw the older pictures away. Beside the passes the page
// asks questions about the picture on its surface (which line wrote each pixel, where the
// current point stands after a line): each is a pass from that picture's start, and the newest
// of each kind is answered after the newest pass, unless a pass asked for after it will replace
// that picture anyway.
import { loadCore } from './core.js';

// KonturinCore, konturin-core.js's factory, comes before this code in the same file (bundle.mjs
// puts it there), which saves the worker a second request before it can start.
/* global KonturinCore */
const newCore = () => loadCore(KonturinCore, self.location.href);
let ready = newCore();

// The script as the page last sent it, and the version the core holds (-1: none yet).
let text = '';
let textVersion = -1;
let coreVersion = -1;
// The newest request of each kind: 'pass', or a question's purpose.
const waiting = new Map();
let newestPass = 0;
let scheduled = false;

self.onmessage = (event) => {
  const request = event.data;
  if (request.text !== undefined) {
    text = request.text;
    textVersion = request.textVersion;
  }
  if (request.cancel) {
    waiting.delete('pass');
    newestPass = request.id;
    return;
  }
  if (!request.purpose) newestPass = request.id;
  waiting.set(request.purpose ?? 'pass', request);
  schedule();
};

function schedule() {
  if (scheduled || waiting.size === 0) return;
  scheduled = true;
  setTimeout(runNext, 0);
}

// The pass first; a question about a picture a newer pass replaces has nobody to answer to.
function takeNext() {
  const key = waiting.has('pass') ? 'pass' : waiting.keys().next().value;
  const request = waiting.get(key);
  waiting.delete(key);
  if (request.purpose && (request.passWhenAsked < newestPass || request.textVersion !== textVersion)) {
    return null;
  }
  return request;
}

async function runNext() {
  const core = await ready;
  scheduled = false;
  const request = waiting.size ? takeNext() : null;
  try {
    if (request) answer(core, request);
  } catch {
    await replaceCore(request);
  }
  schedule();
}

function answer(core, request) {
  if (coreVersion !== textVersion) {
    core.setScript(text);
    coreVersion = textVersion;
  }
  // No state: the one a fresh page starts from.
  if (request.state) core.state = request.state;
  else core.freshState();
  if (request.forgetErrorLine) core.forgetErrorLine();
  // The picture in words goes with what reaches the surface, not with the questions about it.
  const pass = core.runPass({ ...request, describe: !request.purpose });
  const reply = { id: request.id, purpose: request.purpose, upto: request.upto,
                  fresh: request.fresh, width: request.width, height: request.height, ...pass,
                  state: core.state };
  const transfer = [reply.state.buffer];
  if (reply.rgba) transfer.push(reply.rgba.buffer);
  if (reply.lines) transfer.push(reply.lines.buffer);
  self.postMessage(reply, transfer);
}

// The core gave out (its memory, most likely) and cannot be used again: a fresh one takes its
// place, and the page learns that this pass drew nothing.
async function replaceCore(request) {
  ready = newCore();
  coreVersion = -1;
  const { outcomes, messages } = (await ready).texts();
  self.postMessage({ id: request.id, purpose: request.purpose, fresh: request.fresh, failed: true,
                     outcome: outcomes.Faulted, errorLine: -1, errorText: messages.unknownError });
}
