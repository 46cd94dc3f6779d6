// The pass worker: runs the drawing passes on its own core instance, so that the page never
// waits for a long script. Requests that arrive while a pass runs are coalesced: only the newest
// is drawn, since the page would throw the older pictures away.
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
let latest = null;
let scheduled = false;

self.onmessage = (event) => {
  const request = event.data;
  if (request.text !== undefined) {
    text = request.text;
    textVersion = request.textVersion;
  }
  latest = request;
  if (!scheduled) {
    scheduled = true;
    setTimeout(runLatest, 0);
  }
};

async function runLatest() {
  scheduled = false;
  const core = await ready;
  const request = latest;
  latest = null;
  if (!request) return;
  try {
    if (coreVersion !== textVersion) {
      core.setScript(text);
      coreVersion = textVersion;
    }
    if (request.state) core.state = request.state;
    if (request.forgetErrorLine) core.forgetErrorLine();
    const pass = core.runPass(request);
    const reply = { id: request.id, width: request.width, height: request.height, ...pass,
                    state: core.state };
    self.postMessage(reply, [reply.rgba.buffer, reply.state.buffer]);
  } catch {
    // The core gave out (its memory, most likely) and cannot be used again: a fresh one takes
    // its place, and the page learns that this pass drew nothing.
    ready = newCore();
    coreVersion = -1;
    const { outcomes, messages } = (await ready).texts();
    self.postMessage({ id: request.id, failed: true, outcome: outcomes.Faulted, errorLine: -1,
                       errorText: messages.unknownError });
  }
}
