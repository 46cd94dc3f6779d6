// The page: the editor on the left, the surface on the right (above it on a narrow screen),
// the passes in a worker.
import texts from 'konturin:texts';

import { loadCore } from './core.js';
import { offerClosedTabs } from './closedTabs.js';
import { followColourScheme } from './colourScheme.js';
import { askRecovery, askYesNo, askYesNoCancel, showError } from './dialogs.js';
import { fillDifferenceLegend } from './differenceLegend.js';
import { DocumentKeeper } from './documentKeeper.js';
import { openDocumentStore, storeFailureReason } from './documentStore.js';
import {
  canWriteFiles, download, droppedFile, pickFile, pickTargetFile, readHandle, writeToHandle,
} from './files.js';
import { hideFirstVisitHint, isFirstVisit, showFirstVisitHint } from './firstVisit.js';
import { resumeTab } from './handOver.js';
import { wireFontSize } from './fontSize.js';
import { showAbout, showHelp } from './infoWindows.js';
import { receiveLaunchedFiles } from './launchFiles.js';
import { Passes } from './passes.js';
import { fillPrint } from './printing.js';
import { askForTask, showTaskText, taskFileBytes } from './lessonTask.js';
import { LinkError, linkFragment, readLinkFragment, taskFragment } from './shareLink.js';
import { Sheet } from './sheet.js';
import { LessonTarget, TargetError } from './lessonTarget.js';
import { MessageLine } from './messageLine.js';
import { TargetDrawer } from './targetDrawer.js';
import { PictureQuestions } from './pictureQuestions.js';
import { Stepping } from './stepping.js';
import { Surface } from './surface.js';
import { SurfaceDescription } from './surfaceDescription.js';
import { SurfacePointer } from './surfacePointer.js';
import { wireSurfaceTouch } from './surfaceTouch.js';
import { SurfaceView } from './surfaceView.js';
import { claimTabId, previousTabId } from './tabs.js';
import { foldToolbar } from './toolbarMenu.js';

/* global KonturinCore */

// The surface's colour before the first command: the desktop program's panel face.
const kBackground = 0xefefef;
// The pause in typing after which the picture is drawn again.
const kTypingPause = 300;
// The previous page of this tab showed changes that it could not store nor leave for this one.
const kLostChanges = 'Последние изменения не сохранились в браузере.';
// A pass's outcomes, as the core numbers them.
const Outcome = texts.outcomes;

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const messages = new MessageLine($('message'));
foldToolbar({ button: $('commands-menu'), commands: $('commands'), examples: $('examples') });
fillDifferenceLegend($('difference-legend'), texts.differenceLegend);

// The document: its text in the editor, the file it came from and whether it changed since.
// A reload brings back the tab's own document; a stale one is offered, never shown as current.
const documents = openDocumentStore();
// A store that cannot open fails each write, which says so; reading finds nothing.
documents.catch(() => {});
const resumed = await resumeTab(documents, previousTabId());
const stored = resumed.document;
const documentState = { name: stored?.name ?? '', handle: null, changed: stored?.changed ?? false };
// Read before this tab's id is claimed, which may set it at once.
const newTab = stored === null && previousTabId() === null;
const keeper = new DocumentKeeper({
  store: documents,
  tab: claimTabId(),
  take: documentToKeep,
  onState: showStoreState,
  base: resumed.base && { tab: previousTabId(), ...resumed.base },
});
const firstVisit = await isFirstVisit({ newTab, hash: location.hash, store: documents,
                                        tab: keeper.tab });

let typingTimer = 0;
let requestedId = 0;
// Whether the current script's picture is going on the canvas in bands, to be said drawn then.
let drawnWhenPainted = false;
let editor = null;
let stepping = null;
let pointer = null;
let faultLine = -1;
// Whether the surface shows the figure of the cursor's line.
let showingLine = false;
// The whole script's picture as it was on show when the step mode went on, with its message
// and faulty line, to be shown again as it was when the mode goes off; and whether something
// since (an edit, the zoom, the size, a redraw) wants a new pass instead.
let wholePicture = null;
let wholeOutdated = false;
// The line the newest step pass stops after.
let stepLine = 0;
// The lesson's layers over the picture, on the screen only: the grid, and the differences from
// the target in place of its ghost.
let showingGrid = false;
let showingDifferences = false;
// Whether Поделиться has said that its link carries the scripts themselves.
let toldOfScripts = false;
// What Печать задания… prints while it prints: { name, text, picture, lines }.
let taskSheet = null;

// The first picture needs only the worker and the surface: both start before the page's own
// core and the editor load. The worker was started by index.html, before this module loaded;
// the first pass starts from a fresh state.
const passes = new Passes(window.konturinWorker ?? new Worker('pass-worker.js'), null, showPass,
                          takeAnswer);
passes.setText(stored?.text ?? (firstVisit ? texts.firstVisitText : ''));
// The first visit's example is drawn as the examples menu draws it.
if (firstVisit) passes.forgetAfterNextPass();
const sheet = new Sheet(texts.sheet, texts.zoom);
sheet.setDocument(stored?.sheet);
const surface = new Surface($('surface'), document.querySelector('.kt-pane'), painted);
sheetChanged();
const view = new SurfaceView({ core: null, surface, face: kBackground });
const description = new SurfaceDescription($('surface'), $('surface-words'));
const questions = new PictureQuestions(passes);

// The editor, most of the page's code, loads while the first pass runs.
const [core, { createEditor }] = await Promise.all([
  loadCore(KonturinCore, new URL('konturin-core.js', document.baseURI)),
  import('./editor.js'),
]);
followColourScheme(texts);
view.core = core;
editor = createEditor({
  parent: $('editor'),
  core,
  text: passes.text,
  onChange: scriptChanged,
  onRedraw: () => redraw(true),
  onCursorLine: cursorLineChanged,
  onHint: showHint,
});
editor.setFaultLine(faultLine);
stepping = new Stepping({
  editor,
  buttons: { step: $('command-step'), previous: $('command-previous-line'),
             next: $('command-next-line'), play: $('command-play') },
  onToggle: steppingToggled,
});
pointer = new SurfacePointer({
  canvas: $('surface'),
  surface,
  view,
  core,
  editor,
  label: $('coordinates'),
  zoom: () => view.shown?.request.zoom ?? zoom(),
  wantRecord: askAboutPicture,
  extra: () => (target.loaded && !target.drawing ? view.matchText() : ''),
});
const target = new LessonTarget({
  core,
  background: kBackground,
  maxPixels: sheet.maxPixels,
  drawer: new TargetDrawer(() => new Worker('pass-worker.js')),
  outcomes: Outcome,
  onRedrawn: showMarks,
  onDropped: () => {
    messages.notify('Образец убран: его скрипт не рисуется при этом размере и масштабе.');
    targetChanged();
    showMarks();
  },
});
wireSurfaceTouch({ pane: document.querySelector('.kt-pane'),
                   scroller: document.querySelector('.kt-scroller'), slider: $('zoom'),
                   onLongPress: (event) => pointer.insertCoordinates(event) });
wireFontSize($('editor'), editor.view.scrollDOM, () => editor.view.requestMeasure());

function zoom() {
  return Number($('zoom').value);
}

function updateCaption() {
  document.title = documentState.name ? `${documentState.name} - Контурин` : 'Контурин';
}

function markPending() {
  drawnWhenPainted = false;
  root.dataset.pass = 'pending';
}

// The current script's picture is said to be drawn (`data-pass`) once it is whole on the canvas.
function showDrawnWhenPainted() {
  drawnWhenPainted = surface.painting;
  if (!drawnWhenPainted) root.dataset.pass = 'drawn';
}

// The last band of a large picture is on the canvas.
function painted() {
  if (drawnWhenPainted) root.dataset.pass = 'drawn';
  drawnWhenPainted = false;
  showMarks();
}

function passInputs() {
  return { ...sheet.surface(zoom()), zoom: zoom(), background: kBackground };
}

// The sheet's size changed (a target picture came or went, a document brought its own), or it
// is set for the first time: the surface and the zoom's range follow, and a pass draws on it.
function sheetChanged() {
  surface.setSheet(sheet.width, sheet.height);
  const slider = $('zoom');
  slider.max = String(sheet.maxZoom);
  if (zoom() > sheet.maxZoom) slider.value = slider.max;
  redraw(false);
}

// A document of its own size of sheet, or of the default one (null).
function setDocumentSheet(size) {
  if (sheet.setDocument(size)) sheetChanged();
}

// A new zoom keeps the point under `event` (the wheel's) where it is, or the pane's centre.
function zoomTo(value, event = null) {
  surface.keepPointOnZoom(event);
  $('zoom').value = String(value);
  redraw(false);
}

// Which line wrote each pixel is asked for only while something shows it.
function wantRecord() {
  return showingLine || Boolean(pointer?.over);
}

// A pass of the current script; `forget` (an edit, Redraw) makes a remembered fault count again.
function redraw(forget) {
  clearTimeout(typingTimer);
  typingTimer = 0;
  if (forget) passes.forgetErrorLine();
  if (stepping?.on) {
    wholeOutdated = true;
    drawStep();
    return;
  }
  markPending();
  requestedId = passes.request({ ...passInputs(), record: wantRecord() });
}

// The step mode's picture: the script up to the cursor's line, from the state a fresh page has.
function drawStep() {
  stepLine = editor.cursorLine();
  markPending();
  requestedId = passes.request({ ...passInputs(), upto: stepLine, record: wantRecord(),
                                 fresh: true });
}

function showPass(result) {
  if (!result.failed) view.show(result);
  faultLine = result.errorLine;
  editor?.setFaultLine(faultLine);
  if (result.outcome === Outcome.Faulted) {
    messages.setFault(result.errorText);
  } else if (result.outcome === Outcome.Completed) {
    messages.setFault('');
  }
  // A pass that stopped at a remembered fault keeps that fault's message on show.
  root.dataset.outcome = String(result.outcome);
  if (!result.request.fresh && view.shown) {
    wholePicture = { picture: view.shown, outcome: result.outcome, faultLine,
                     message: messages.fault };
  }
  pictureShown(result.id === requestedId && typingTimer === 0);
  // For the benchmark of opening the page: when its first picture was on the surface.
  if (!performance.getEntriesByName('konturin-first-picture').length) {
    performance.mark('konturin-first-picture');
  }
}

// A picture came to the surface: what is shown over it and asked about it follows.
function pictureShown(current) {
  root.dataset.passes = String(Number(root.dataset.passes ?? 0) + 1);
  if (view.shown) description.show(view.shown.sentences);
  askAboutPicture();
  showMarks();
  pointer?.pictureChanged();
  if (current) showDrawnWhenPainted();
}

// The questions about the picture on show that the marks, the label or a click need answered.
function askAboutPicture() {
  const pointAfter = showingLine && !view.shown?.request.fresh ? editor?.cursorLine() : 0;
  questions.ask(view.shown, { record: wantRecord() || Boolean(pointer?.waiting), pointAfter });
}

function takeAnswer(answer) {
  if (questions.take(answer, view.shown)) {
    view.setRecord(answer.lines);
    pointer.recordCame();
  }
  showMarks();
}

// The marks the modes put over the picture, on the screen only: the figure of the cursor's line
// and the current point after it; in the step mode also the pen's and the fill's colours.
// `data-view` says whether all of them are on the screen.
function showMarks() {
  const picture = view.shown;
  if (!picture) return;
  if (!editor) {
    // Before the editor, no mode is on to ask for marks.
    view.draw({});
    root.dataset.view = surface.painting ? 'pending' : 'drawn';
    return;
  }
  const line = editor.cursorLine();
  const stepPicture = stepping.on && picture.request.fresh;
  let complete = !showingLine || view.hasRecord;
  let cross = null;
  if (stepPicture) {
    cross = picture.marks;
  } else if (showingLine) {
    cross = questions.pointAfter(picture, line);
    complete &&= cross !== null;
  }
  const layers = lessonLayers(picture);
  // The label first: the match of a new picture or target finds the target's parts, which may
  // grow the core's memory and so take the bytes of the view, painted in bands, from under it.
  pointer.showLabel();
  view.draw({ line: showingLine && view.hasRecord ? line : 0, cross, ...layers });
  showColours(stepPicture ? picture.marks : null);
  // A script target drawn again for this picture comes later, and shows its marks then; a
  // large picture is on the canvas once its last band is.
  complete &&= !target.drawing && !surface.painting;
  root.dataset.view = complete ? 'drawn' : 'pending';
}

// The grid and the target over the picture; a script target first follows the picture's size
// and zoom.
function lessonLayers(picture) {
  const zoomShown = picture.request?.zoom ?? zoom();
  target.fit({ width: picture.width, height: picture.height, zoom: zoomShown });
  // A task that shows only the match keeps the target's ghost and differences from the learner.
  const held = Boolean(target.loaded) && !target.drawing && target.showsTarget;
  return { grid: showingGrid, zoom: zoomShown, ghost: held && !showingDifferences,
           differences: held && showingDifferences, target: target.version };
}

function toggleGrid() {
  showingGrid = !showingGrid;
  $('command-grid').setAttribute('aria-pressed', String(showingGrid));
  showMarks();
}

function toggleDifferences() {
  showingDifferences = !showingDifferences;
  $('command-differences').setAttribute('aria-pressed', String(showingDifferences));
  showLegend();
  showMarks();
}

// The legend of the differences' colours is there while they show.
function showLegend() {
  $('difference-legend').hidden = !(showingDifferences && target.loaded && target.showsTarget);
}

// The commands that need a target are there while one is held.
function targetChanged() {
  targetSheetChanged();
  const held = Boolean(target.loaded);
  $('command-drop-target').disabled = !held;
  $('command-differences').disabled = !held || !target.showsTarget;
  $('command-save-task').disabled = !held;
  $('command-task-link').disabled = !held;
  $('command-print-task').disabled = !held;
  showTaskText($('task-text'), target.loaded?.task);
  showLegend();
  root.dataset.target = held ? target.loaded.kind : 'none';
}

// The target on show as a task file, with the teacher's text; null when the teacher cancels or
// the text is too long for a task.
async function taskFile() {
  const answers = await askForTask();
  if (!answers || !target.loaded) return null;
  const bytes = await taskFileBytes({
    core,
    pixels: target.loaded.pixels,
    text: answers.text,
    showsTarget: answers.showsTarget,
    script: answers.withScript ? editor.text() : '',
  });
  if (!bytes) messages.notify('Задание не сохранено: его текст слишком длинный.');
  return bytes;
}

// «Сохранить задание…»: the task file, downloaded as a PNG.
async function saveTask() {
  const bytes = await taskFile();
  if (bytes) download(new Blob([bytes], { type: 'image/png' }), 'задание.png');
}

// «Ссылка на задание»: the task file in the address's fragment, and the address to the
// clipboard, as Поделиться does with a script.
async function shareTask() {
  const bytes = await taskFile();
  if (!bytes) return;
  let fragment;
  try {
    fragment = taskFragment(bytes);
  } catch (error) {
    if (!(error instanceof LinkError)) throw error;
    messages.notify(`Ссылка не создана: ${error.message}.`);
    return;
  }
  await copyAddress(new URL(`#${fragment}`, location.href).href, '');
}

// A task that came by link: its starting script, or an empty editor, in place of the document
// (after the question about unsaved changes), and its picture as the target.
async function openTask(bytes) {
  const task = core.readTask(bytes);
  if (!task) {
    messages.notify('Ссылка не открыта: в ней нет задания.');
    return;
  }
  if (!(await saveChangesIfWanted())) return;
  loadText(task.script, '', null);
  await loadTarget({ name: 'задание.png', bytes });
}

// Holds a file as the target; one that cannot be a target changes nothing but the message line.
async function loadTarget(file) {
  const inputs = { ...sheet.surface(zoom()), zoom: zoom() };
  try {
    await target.load(file, inputs);
  } catch (error) {
    if (!(error instanceof TargetError)) throw error;
    messages.notify(`Образец не открыт: ${error.message}.`);
    root.dataset.targetLoad = String(Number(root.dataset.targetLoad ?? 0) + 1);
    return;
  }
  messages.dropNotice();
  targetChanged();
  showMarks();
  root.dataset.targetLoad = String(Number(root.dataset.targetLoad ?? 0) + 1);
}

// A target picture sets the sheet to its size while it is held.
function targetSheetChanged() {
  const loaded = target.loaded;
  if (sheet.holdTarget(loaded?.kind === 'picture' ? loaded.pixels : null)) sheetChanged();
}

async function openTarget() {
  let file;
  try {
    file = await pickTargetFile();
  } catch {
    messages.notify('Образец не открыт: файл не читается.');
    return;
  }
  if (file) await loadTarget(file);
}

function dropTarget() {
  target.drop();
  targetChanged();
  showMarks();
}

function showColours(marks) {
  $('step-colours').hidden = !marks;
  if (!marks) return;
  const css = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;
  $('pen-colour').style.background = css(marks.pen);
  $('fill-colour').style.background = css(marks.fill);
}

// The faulty line's hint under the message, whole in its tooltip where the line cuts it short.
function showHint(hint) {
  $('fault-hint').textContent = hint;
  $('fault-hint').title = hint;
}

function cursorLineChanged(line) {
  if (stepping?.on) {
    if (line !== stepLine) drawStep();
    return;
  }
  // On a picture of the text before an edit the line's figure would be another line's: the
  // marks wait for the edit's picture, which comes with them.
  if (showingLine && view.shown?.request.textVersion === passes.textVersion) {
    askAboutPicture();
    showMarks();
  }
}

function steppingToggled(on) {
  if (on) {
    // A change the whole script's picture has not caught up with yet.
    wholeOutdated = !wholePicture || typingTimer !== 0 || root.dataset.pass !== 'drawn';
    clearTimeout(typingTimer);
    typingTimer = 0;
    drawStep();
  } else if (wholeOutdated) {
    redraw(false);
  } else {
    showWholePictureAgain();
  }
}

// The whole script's picture as it was before the step mode, with its message and faulty line:
// the step passes left the carried state and the remembered fault as they were.
function showWholePictureAgain() {
  passes.dropPending();
  requestedId = 0;
  view.show(wholePicture.picture);
  faultLine = wholePicture.faultLine;
  editor.setFaultLine(faultLine);
  messages.setFault(wholePicture.message);
  root.dataset.outcome = String(wholePicture.outcome);
  pictureShown(true);
}

function toggleShowingLine() {
  showingLine = !showingLine;
  $('command-show-line').setAttribute('aria-pressed', String(showingLine));
  askAboutPicture();
  showMarks();
}

function scriptChanged(changes) {
  hideFirstVisitHint();
  messages.dropNotice();
  passes.textChanged(editor.text);
  passes.forgetErrorLine();
  editor.setFaultLine(-1);
  setChanged(true);
  markPending();
  clearTimeout(typingTimer);
  // The step mode's picture follows every change at once.
  if (stepping.on) redraw(true);
  else typingTimer = setTimeout(() => redraw(true), kTypingPause);
  keeper.changed(changes);
}

function setChanged(changed) {
  documentState.changed = changed;
}

function setName(name, handle) {
  documentState.name = name;
  documentState.handle = handle;
}

// What the browser keeps of this tab: nothing for an empty document without changes.
function documentToKeep() {
  const text = editor.text();
  if (text === '' && !documentState.changed) return null;
  return { text, name: documentState.name, changed: documentState.changed,
           sheet: sheet.isDefault ? null : { width: sheet.width, height: sheet.height } };
}

function showStoreState(state, error) {
  root.dataset.store = state;
  if (state === 'kept' || state === 'failed') root.dataset.stores = String(Number(root.dataset.stores ?? 0) + 1);
  const message = $('storage-message');
  if (state === 'failed') {
    message.textContent = `Текст не сохраняется в браузере: ${storeFailureReason(error)}`;
  } else if (state === 'kept') {
    message.textContent = '';
  }
}

function loadText(text, name, handle, sheetSize = null) {
  setDocumentSheet(sheetSize);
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

// Open, with the picker or `pick()`, which gives the file to open.
async function open(pick = pickFile) {
  if (!(await saveChangesIfWanted())) return;
  let file;
  try {
    file = await pick();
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
  setDocumentSheet(null);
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
function restoreDocument({ text, name, sheet: size = null }) {
  setDocumentSheet(size);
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
  view.pictureBlob((blob) => download(blob, `${base}.png`));
}

async function openExample(name) {
  if (!(await saveChangesIfWanted())) return;
  const example = texts.examples.find((e) => e.name === name);
  const bytes = Uint8Array.from(atob(example.file), (c) => c.charCodeAt(0));
  loadText(core.fileToText(bytes), `${name}.txt`, null);
}

function preparePrint() {
  if (taskSheet) {
    fillPrint(taskSheet);
    return;
  }
  fillPrint({ name: documentState.name || 'Без имени', picture: view.shown,
              lines: editor.text().replace(/\n$/, '').split('\n') });
}

// «Печать задания…»: the task's text and its target, with the grid's lines when the grid is on,
// for planning, and no script. A task on show prints its own text; otherwise the teacher gives
// one.
async function printTask() {
  const held = target.loaded;
  const text = held?.task ? held.task.text : (await askForTask({ printing: true }))?.text;
  if (text === undefined || !target.loaded) return;
  const pixels = target.loaded.pixels;
  taskSheet = { name: 'Задание', text, lines: [],
                picture: showingGrid
                  ? view.withGrid(pixels, Math.max(1, Math.round(pixels.width / sheet.width)))
                  : pixels };
  try {
    window.print();
  } finally {
    taskSheet = null;
    showMarks();
  }
}

// The script (and a target script with it) into the address's fragment, and the address to
// the clipboard; where the browser refuses the clipboard, the message line shows it to copy.
async function share() {
  const targetScript = target.loaded?.kind === 'script' ? core.textToFile(target.loaded.text) : null;
  let fragment;
  try {
    fragment = await linkFragment(core.textToFile(editor.text()), targetScript,
                                  sheet.isDefault ? null : sheet.size);
  } catch (error) {
    if (!(error instanceof LinkError)) throw error;
    messages.notify(`Ссылка не создана: ${error.message}.`);
    return;
  }
  const address = new URL(`#${fragment}`, location.href).href;
  history.replaceState(null, '', address);
  let note = target.loaded?.kind === 'picture' ? ' Образец-рисунок по ссылке не передаётся.' : '';
  // Once a page: the link gives away what it carries, a target script too.
  if (!toldOfScripts) {
    note += ' В ссылке сами скрипты; задание без ответа даёт «Ссылка на задание».';
    toldOfScripts = true;
  }
  await copyAddress(address, note);
}

// The address to the clipboard, or into the message line to copy where the browser refuses.
async function copyAddress(address, note) {
  try {
    await navigator.clipboard.writeText(address);
    messages.notify(`Ссылка скопирована.${note}`);
  } catch {
    messages.notify(`Скопируйте ссылку: ${address}${note}`);
  }
  root.dataset.shared = address;
}

// A script that came by link becomes an unsaved, untitled document, after the question about
// unsaved changes; a link that is damaged or not one of this page's changes nothing.
async function openLink() {
  const hash = location.hash;
  let link;
  try {
    link = await readLinkFragment(hash);
  } catch (error) {
    if (!(error instanceof LinkError)) throw error;
    messages.notify(`Ссылка не открыта: ${error.message}.`);
    return;
  } finally {
    root.dataset.link = String(Number(root.dataset.link ?? 0) + 1);
  }
  if (!link) return;
  if (link.task) {
    await openTask(link.task);
    history.replaceState(null, '', location.pathname + location.search);
    return;
  }
  const text = core.fileToText(link.script);
  // The address Поделиться made for this very script: a reload opens nothing anew.
  const sameSheet = (link.sheet?.width ?? texts.sheet.width) === sheet.width &&
    (link.sheet?.height ?? texts.sheet.height) === sheet.height;
  if (text === editor.text() && !link.target && sameSheet) return;
  if (!(await saveChangesIfWanted())) return;
  loadText(text, '', null, link.sheet);
  setChanged(true);
  keeper.changed();
  if (link.target) {
    try {
      await target.loadScript(core.fileToText(link.target), 'образец из ссылки',
                        { ...sheet.surface(zoom()), zoom: zoom() });
    } catch (error) {
      if (!(error instanceof TargetError)) throw error;
      messages.notify(`Образец не открыт: ${error.message}.`);
    }
    targetChanged();
    showMarks();
  }
  // Taken: a reload of the tab brings back its document, not the link's question again.
  history.replaceState(null, '', location.pathname + location.search);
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
    'show-line': { run: toggleShowingLine },
    'step': { run: () => stepping.toggle(), keys: ['F8'] },
    'previous-line': { run: () => stepping.previous(), keys: ['Shift+F10'] },
    'next-line': { run: () => stepping.next(), keys: ['F10'] },
    'play': { run: () => stepping.togglePlay(), keys: ['Shift+F8'] },
    // Ctrl+G is the browser's Find next only where the page does not take it.
    'grid': { run: toggleGrid, keys: ['Ctrl+KeyG'] },
    'target': { run: openTarget },
    'drop-target': { run: dropTarget },
    'differences': { run: toggleDifferences },
    'save-task': { run: saveTask },
    'task-link': { run: shareTask },
    'print-task': { run: printTask },
    'share': { run: share },
    // Ctrl+P stays the browser's: it prints the same, through the print style sheet.
    'print': { run: () => window.print() },
  };
  const keys = {};
  for (const [id, { run, keys: shortcuts = [] }] of Object.entries(commands)) {
    const button = $(`command-${id}`);
    button.addEventListener('click', () => run());
    // A disabled command's keys are left to the browser.
    for (const key of shortcuts) keys[key] = { run, button };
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
  $('zoom').addEventListener('input', () => {
    surface.keepPointOnZoom();
    redraw(false);
  });

  // Ctrl and the wheel over the surface zoom, as the slider does.
  document.querySelector('.kt-pane').addEventListener('wheel', (event) => {
    if (!event.ctrlKey || event.deltaY === 0) return;
    event.preventDefault();
    const next = Math.min(sheet.maxZoom, Math.max(texts.zoom.min,
                                                  zoom() + (event.deltaY < 0 ? 1 : -1)));
    if (next === zoom()) return;
    zoomTo(next, event);
  }, { passive: false });

  // Before anything else takes the key.
  window.addEventListener('keydown', (event) => stepping.keyPressed(event), true);
  document.addEventListener('keydown', (event) => {
    const ctrl = event.ctrlKey || event.metaKey ? 'Ctrl+' : '';
    // A key with Shift that is no command's runs the command of the key without it.
    const command = (event.shiftKey && keys[`${ctrl}Shift+${event.code}`]) ||
      keys[`${ctrl}${event.code}`];
    if (command && !command.button.disabled) {
      event.preventDefault();
      command.run();
    }
  });

  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', async (event) => {
    event.preventDefault();
    const file = droppedFile(event.dataTransfer);
    if (!(await saveChangesIfWanted())) return;
    await openFile(await file);
  });

  window.addEventListener('hashchange', () => openLink());
  window.addEventListener('beforeprint', () => preparePrint());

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
targetChanged();
updateCaption();
if (firstVisit) showFirstVisitHint();
// Keeps the page's files for visits without a network; where the browser offers no service
// workers (a page served over plain HTTP from elsewhere than this computer) the page works all
// the same, online.
navigator.serviceWorker?.register('offline.js').catch(() => {});
root.dataset.ready = 'true';
editor.focus();
// A document the previous page of this tab may not have finished storing is stored now; the
// first visit's example too, for a reload to bring back.
if (resumed.store || firstVisit) keeper.keepNow();
if (resumed.lost) $('storage-message').textContent = kLostChanges;
const offered = offerOtherDocuments();
openLink();
// A file the installed app is launched with opens as Open opens one, once any question about a
// closed tab's document has been answered.
receiveLaunchedFiles(async (handle) => {
  await offered;
  await open(() => readHandle(handle));
});
