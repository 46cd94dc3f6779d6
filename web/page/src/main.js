// The page: the editor on the left, the surface on the right, the passes in a worker.
import texts from 'konturin:texts';

import { loadCore } from './core.js';
import { offerClosedTabs } from './closedTabs.js';
import { askRecovery, askYesNo, askYesNoCancel, showError } from './dialogs.js';
import { DocumentKeeper, takeLeftBehindDocument } from './documentKeeper.js';
import { openDocumentStore, storeFailureReason } from './documentStore.js';
import { canWriteFiles, download, droppedFile, pickFile, writeToHandle } from './files.js';
import { wireFontSize } from './fontSize.js';
import { showAbout, showHelp } from './infoWindows.js';
import { paletteCss } from './palette.js';
import { Passes } from './passes.js';
import { Surface, scriptCoordinate } from './surface.js';
import { claimTabId, previousTabId } from './tabs.js';

/* global KonturinCore */

// The surface's colour before the first command: the desktop program's panel face.
const kBackground = 0xefefef;
// The pause in typing after which the picture is drawn again.
const kTypingPause = 300;
// A pass's outcomes, as the core numbers them.
const Outcome = texts.outcomes;

const $ = (id) => document.getElementById(id);
const root = document.documentElement;

// The document: its text in the editor, the file it came from and whether it changed since.
// A reload brings back the tab's own document; a stale one is offered, never shown as current.
const documents = openDocumentStore();
// A store that cannot open fails each write, which says so; reading finds nothing.
documents.catch(() => {});
const leftBehind = takeLeftBehindDocument();
const stored = leftBehind ?? (await readOwnDocument());
const documentState = { name: stored?.name ?? '', handle: null, changed: stored?.changed ?? false };
const keeper = new DocumentKeeper({
  store: documents,
  tab: claimTabId(),
  take: documentToKeep,
  onState: showStoreState,
});

let typingTimer = 0;
let requestedId = 0;
let editor = null;
let faultLine = -1;

// The first picture needs only the worker and the surface: both start before the page's own
// core and the editor load. The worker was started by index.html, before this module loaded;
// the first pass starts from a fresh state.
const passes = new Passes(window.konturinWorker ?? new Worker('pass-worker.js'), null, showPass);
passes.setText(stored?.text ?? '');
const surface = new Surface($('surface'), () => redraw(false));

// The editor, most of the page's code, loads while the first pass runs.
const [core, { createEditor }] = await Promise.all([
  loadCore(KonturinCore, new URL('konturin-core.js', document.baseURI)),
  import('./editor.js'),
]);
const style = document.createElement('style');
style.textContent = paletteCss(texts);
document.head.append(style);
editor = createEditor({
  parent: $('editor'),
  core,
  text: passes.text,
  onChange: scriptChanged,
  onRedraw: () => redraw(true),
});
editor.setFaultLine(faultLine);
wireFontSize($('editor'), editor.view.scrollDOM, () => editor.view.requestMeasure());

function zoom() {
  return Number($('zoom').value);
}

function updateCaption() {
  document.title = documentState.name ? `${documentState.name} - Контурин` : 'Контурин';
}

function markPending() {
  root.dataset.pass = 'pending';
}

// A pass of the current script; `forget` (an edit, Redraw) makes a remembered fault count again.
function redraw(forget) {
  clearTimeout(typingTimer);
  typingTimer = 0;
  if (surface.width === 0 || surface.height === 0) return;
  if (forget) passes.forgetErrorLine();
  markPending();
  requestedId = passes.request({
    width: surface.width,
    height: surface.height,
    zoom: zoom(),
    background: kBackground,
  });
}

function showPass(result) {
  if (!result.failed) surface.show(result);
  faultLine = result.errorLine;
  editor?.setFaultLine(faultLine);
  const message = $('message');
  if (result.outcome === Outcome.Faulted) {
    message.textContent = result.errorText;
  } else if (result.outcome === Outcome.Completed) {
    message.textContent = '';
  }
  // A pass that stopped at a remembered fault keeps that fault's message on show.
  root.dataset.outcome = String(result.outcome);
  if (result.id === requestedId && typingTimer === 0) root.dataset.pass = 'drawn';
  root.dataset.passes = String(Number(root.dataset.passes ?? 0) + 1);
  // For the benchmark of opening the page: when its first picture was on the surface.
  if (!performance.getEntriesByName('konturin-first-picture').length) {
    performance.mark('konturin-first-picture');
  }
}

function scriptChanged() {
  passes.textChanged(editor.text);
  passes.forgetErrorLine();
  editor.setFaultLine(-1);
  setChanged(true);
  markPending();
  clearTimeout(typingTimer);
  typingTimer = setTimeout(() => redraw(true), kTypingPause);
  keeper.changed();
}

function setChanged(changed) {
  documentState.changed = changed;
}

function setName(name, handle) {
  documentState.name = name;
  documentState.handle = handle;
}

async function readOwnDocument() {
  const tab = previousTabId();
  if (!tab) return null;
  try {
    const document = await (await documents).read(tab);
    return document?.stale ? null : document;
  } catch {
    // Nothing to read back: the message comes with the first store that fails.
    return null;
  }
}

// What the browser keeps of this tab: nothing for an empty document without changes.
function documentToKeep() {
  const text = editor.text();
  if (text === '' && !documentState.changed) return null;
  return { text, name: documentState.name, changed: documentState.changed };
}

function showStoreState(state, error) {
  root.dataset.store = state;
  if (state !== 'pending') root.dataset.stores = String(Number(root.dataset.stores ?? 0) + 1);
  const message = $('storage-message');
  if (state === 'failed') {
    message.textContent = `Текст не сохраняется в браузере: ${storeFailureReason(error)}`;
  } else if (state === 'kept') {
    message.textContent = '';
  }
}

function loadText(text, name, handle) {
  editor.setText(text);
  setName(name, handle);
  setChanged(false);
  // The document it replaces goes from the browser now, not a second later.
  keeper.keepNow();
  updateCaption();
  $('zoom').value = String(texts.zoom.min);
  redraw(true);
  // The opening pass reports a fault, but does not remember it.
  passes.forgetAfterNextPass();
  editor.focus();
}

// Asks about unsaved changes; true when the caller may go on.
async function saveChangesIfWanted() {
  if (!documentState.changed) return true;
  const answer = await askYesNoCancel('Сохранить изменения?', 'Вопрос');
  if (answer === 'yes') return save(false);
  return answer === 'no';
}

async function openFile(file) {
  if (!file) return;
  loadText(core.fileToText(file.bytes), file.name, file.handle);
}

async function open() {
  if (!(await saveChangesIfWanted())) return;
  let file;
  try {
    file = await pickFile();
  } catch {
    await showError(texts.messages.readFailed, 'Ошибка');
    return;
  }
  await openFile(file);
}

async function save(asNew) {
  const bytes = core.textToFile(editor.text());
  const name = documentState.name || 'скрипт.txt';
  if (!asNew && documentState.handle) {
    if (!(await writeToHandle(documentState.handle, bytes))) {
      await showError(texts.messages.writeFailed + name, 'Ошибка');
      return false;
    }
  } else if (canWriteFiles() && typeof window.showSaveFilePicker === 'function') {
    let handle;
    try {
      handle = await window.showSaveFilePicker({ suggestedName: name });
    } catch {
      return false;
    }
    if (!(await writeToHandle(handle, bytes))) {
      await showError(texts.messages.writeFailed + handle.name, 'Ошибка');
      return false;
    }
    setName(handle.name, handle);
  } else {
    download(new Blob([bytes], { type: 'text/plain' }), name);
  }
  setChanged(false);
  keeper.keepNow();
  updateCaption();
  return true;
}

async function newDocument() {
  if (!(await askYesNo('Вы действительно хотите очистить все данные?', 'Вопрос'))) return;
  editor.setText('');
  setName('', null);
  setChanged(false);
  keeper.keepNow();
  updateCaption();
  redraw(true);
}

// A tab that starts without a document of its own is offered the work of closed tabs.
async function offerOtherDocuments() {
  try {
    if (stored === null) {
      await offerClosedTabs({
        store: await documents,
        tab: await keeper.tab,
        ask: askRecovery,
        restore: restoreDocument,
      });
    }
  } catch {
    // Storage that cannot be read offers nothing; a store that fails says so itself.
  } finally {
    root.dataset.offers = 'done';
  }
}

// Puts a kept document into this tab, still with its changes, and stores it as this tab's own.
function restoreDocument({ text, name }) {
  editor.setText(text);
  setName(name, null);
  setChanged(true);
  updateCaption();
  redraw(true);
  passes.forgetAfterNextPass();
  return keeper.keepNow();
}

function savePicture() {
  const base = documentState.name.replace(/\.[^.]*$/, '') || 'рисунок';
  $('surface').toBlob((blob) => download(blob, `${base}.png`), 'image/png');
}

async function openExample(name) {
  if (!(await saveChangesIfWanted())) return;
  const example = texts.examples.find((e) => e.name === name);
  const bytes = Uint8Array.from(atob(example.file), (c) => c.charCodeAt(0));
  loadText(core.fileToText(bytes), `${name}.txt`, null);
}

function showCoordinates(event) {
  if (!event) {
    $('coordinates').textContent = '';
    return;
  }
  const { x, y } = surface.pixelAt(event);
  $('coordinates').textContent =
    `X ${scriptCoordinate(x, zoom())}  Y ${scriptCoordinate(y, zoom())}`;
}

function wirePage() {
  // Each command of the tool bar, and the keys that run it too.
  const commands = {
    'new': { run: newDocument },
    'open': { run: open, keys: ['Ctrl+KeyO'] },
    'save': { run: () => save(false), keys: ['Ctrl+KeyS'] },
    'save-as': { run: () => save(true) },
    'save-picture': { run: savePicture, keys: ['Ctrl+KeyE'] },
    'redraw': { run: () => redraw(true), keys: ['F5'] },
    'help': { run: () => showHelp(texts.helpCard), keys: ['F1'] },
    'about': { run: () => showAbout(texts.facts) },
  };
  const keys = {};
  for (const [id, { run, keys: shortcuts = [] }] of Object.entries(commands)) {
    $(`command-${id}`).addEventListener('click', () => run());
    for (const key of shortcuts) keys[key] = run;
  }
  const examples = $('examples');
  for (const { name } of texts.examples) {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name;
    examples.append(option);
  }
  examples.addEventListener('change', () => {
    const name = examples.value;
    examples.value = '';
    if (name) openExample(name);
  });
  $('zoom').addEventListener('input', () => redraw(false));

  // Ctrl and the wheel over the surface zoom, as the slider does.
  document.querySelector('.kt-pane').addEventListener('wheel', (event) => {
    if (!event.ctrlKey || event.deltaY === 0) return;
    event.preventDefault();
    const slider = $('zoom');
    const { min, max } = texts.zoom;
    const next = Math.min(max, Math.max(min, zoom() + (event.deltaY < 0 ? 1 : -1)));
    if (next === zoom()) return;
    slider.value = String(next);
    redraw(false);
  }, { passive: false });

  const canvas = $('surface');
  canvas.addEventListener('pointermove', showCoordinates);
  canvas.addEventListener('pointerleave', () => showCoordinates(null));
  canvas.addEventListener('dblclick', (event) => {
    const { x, y } = surface.pixelAt(event);
    editor.insertAtCursor(`${scriptCoordinate(x, zoom())}, ${scriptCoordinate(y, zoom())}`);
  });

  document.addEventListener('keydown', (event) => {
    const key = event.ctrlKey || event.metaKey ? `Ctrl+${event.code}` : event.code;
    if (keys[key]) {
      event.preventDefault();
      keys[key]();
    }
  });

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    const file = droppedFile(event.dataTransfer);
    if (!(await saveChangesIfWanted())) return;
    await openFile(await file);
  });

  // A tab going away, or hidden, where it may be closed unseen: what waits is stored now.
  window.addEventListener('pagehide', () => keeper.keepBeforeLeaving());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && keeper.pending) keeper.keepNow();
  });
  window.addEventListener('beforeunload', (event) => {
    keeper.keepBeforeLeaving();
    if (!documentState.changed) return;
    event.preventDefault();
    event.returnValue = '';
  });
}

wirePage();
updateCaption();
// Keeps the page's files for visits without a network; where the browser offers no service
// workers (a page served over plain HTTP from elsewhere than this computer) the page works all
// the same, online.
navigator.serviceWorker?.register('offline.js').catch(() => {});
root.dataset.ready = 'true';
editor.focus();
// A document the previous page of this tab may not have finished storing is stored now.
if (leftBehind) keeper.keepNow();
offerOtherDocuments();
