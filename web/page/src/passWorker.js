// The pass worker: runs the drawing passes on its own core instance, so that the page never
// waits for a long script. Requests that arrive while a pass runs are coalesced: only the newest
// is drawn, since the page would throw the older pictures away.
import { loadCore } from './core.js';

// KonturinCore, konturin-core.js's factory, comes before this code in the same file (bundle.mjs
// puts it there), which saves the worker a second request before it can start.
/* global KonturinCore */
const ready = loadCore(KonturinCore, self.location.href);

let latest = null;
let scheduled = false;
let scriptVersion = -1;

self.onmessage = (event) => {
  const request = event.data;
  if (request.text !== undefined) {
    latest = { ...request, pendingText: request.text };
  } else {
    latest = { ...request, pendingText: latest?.pendingText };
  }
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
  if (request.pendingText !== undefined && request.textVersion !== scriptVersion) {
    core.setScript(request.pendingText);
    scriptVersion = request.textVersion;
  }
  if (request.state) core.state = request.state;
  if (request.forgetErrorLine) core.forgetErrorLine();
  const pass = core.runPass(request);
  const reply = { id: request.id, width: request.width, height: request.height, ...pass,
                  state: core.state };
  self.postMessage(reply, [reply.rgba.buffer, reply.state.buffer]);
}
