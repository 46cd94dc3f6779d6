// What the browser tests share: the built page served from build/web/site by a small static
// server of their own, Debian's Chromium or Firefox (KONTURIN_BROWSER=chromium|firefox) driven by
// puppeteer-core, and helpers that wait for the page's own signals instead of sleeping.
import { spawnSync } from 'node:child_process';
import {
  cpSync, createReadStream, existsSync, mkdtempSync, readFileSync, readdirSync, realpathSync,
  renameSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { setTimeout as delay } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { kDatabase } from '../page/src/documentStore.js';
import { locate } from './find.mjs';
import { readPng } from './png.mjs';

export { button, locate } from './find.mjs';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = resolve(process.env.KONTURIN_SITE ?? join(repoRoot, 'build/web/site'));
export const renderPath = process.env.KONTURIN_RENDER ??
  join(repoRoot, 'build/web-native-helper/src/cli/konturin-render');
export const chromiumPath = process.env.KONTURIN_CHROMIUM ?? '/usr/bin/chromium';
export const firefoxPath = process.env.KONTURIN_FIREFOX ?? '/usr/bin/firefox-esr';

// The browser the tests drive: 'chromium' or 'firefox'.
export const engine = process.env.KONTURIN_BROWSER ?? 'chromium';
if (!['chromium', 'firefox'].includes(engine)) {
  throw new Error(`KONTURIN_BROWSER is ${engine}: it must be chromium or firefox`);
}

// node:test's options for a test that only Chromium can run: skipped elsewhere, saying why.
export function chromiumOnly(reason) {
  return engine === 'chromium' ? {} : { skip: reason };
}

// Waits until `predicate(arg)` holds in the page and resolves to a handle of what it returned.
// It checks on a timer, not on animation frames, which a tab in the background does not get.
export function waitUntil(page, predicate, arg, { timeout = 30000 } = {}) {
  return page.waitForFunction(predicate, { polling: 20, timeout }, arg);
}

// Where a tab keeps its id, and the start of the name of the lock it holds while open
// (page/src/tabs.js, which needs a browser to load).
const kTabKey = 'konturin.tab';
const kTabLockPrefix = 'konturin.tab.';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export async function startServer(dir = siteDir) {
  if (!existsSync(join(dir, 'index.html'))) {
    throw new Error(`${dir} holds no built page: run scripts/web.sh first`);
  }
  let offline = false;
  const server = createServer((request, response) => {
    if (offline) {
      // As a network that is gone: no answer at all.
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = resolve(join(dir, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
    // Whether the server is out of reach, for the page and its service worker alike.
    setOffline(value) {
      offline = value;
      server.closeIdleConnections();
    },
  };
}

// The browser's main process: the one started with `profile` (Chromium's --user-data-dir,
// Firefox's -profile) that is no helper of another.
function browserProcess(profile) {
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let args;
    try {
      args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
    } catch {
      continue;
    }
    const started = args.some((a) => a === `--user-data-dir=${profile}` || a === profile);
    const helper = args.some((a) => a.startsWith('--type=') || a === '-contentproc');
    if (started && !helper) {
      return Number(pid);
    }
  }
  throw new Error(`no browser runs with the profile ${profile}`);
}

const kChromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                       '--disable-background-networking', '--disable-component-update',
                       '--disable-sync'];

// Firefox saves downloads to `dir` without asking, and never restores a killed session's tabs.
const downloadPrefs = (dir) => ({
  'browser.download.dir': dir,
  'browser.download.folderList': 2,
  'browser.download.useDownloadDir': true,
  'browser.download.always_ask_before_handling_new_types': false,
  'browser.download.start_downloads_in_tmp_dir': false,
  'browser.download.alwaysOpenPanel': false,
  'browser.download.panel.shown': true,
  'browser.helperApps.neverAsk.saveToDisk': 'image/png,text/plain,application/octet-stream',
  'browser.sessionstore.resume_from_crash': false,
});

// Firefox in the dark or light scheme whatever the system's, which its driver cannot switch.
const kSchemeOverride = { dark: 0, light: 1 };

function launchOptions(profile, downloads, deviceScaleFactor, colourScheme, firefoxPrefs = {}) {
  const common = {
    headless: true,
    userDataDir: profile,
    defaultViewport: { width: 1000, height: 700, deviceScaleFactor },
  };
  if (engine === 'firefox') {
    return { ...common, browser: 'firefox', executablePath: firefoxPath,
             extraPrefsFirefox: {
               ...downloadPrefs(downloads),
               ...(colourScheme &&
                   { 'layout.css.prefers-color-scheme.content-override': kSchemeOverride[colourScheme] }),
               ...firefoxPrefs,
             } };
  }
  return { ...common, browser: 'chrome', executablePath: chromiumPath, args: kChromiumArgs,
           downloadBehavior: { policy: 'allow', downloadPath: downloads } };
}

// A Firefox profile that has started once and seen no page, for new profiles to copy: Firefox
// takes twice as long to start in an empty one. Made once for this Firefox, by the first test
// process that needs it; a process that loses the race to make it uses the winner's.
async function startedFirefoxProfile() {
  const made = join(tmpdir(), `konturin-firefox-profile-${statSync(realpathSync(firefoxPath)).mtimeMs}`);
  if (existsSync(made)) return made;
  const fresh = mkdtempSync(join(tmpdir(), 'konturin-firefox-profile-making-'));
  const downloads = mkdtempSync(join(tmpdir(), 'konturin-downloads-'));
  try {
    await (await puppeteer.launch(launchOptions(fresh, downloads, 1))).close();
    renameSync(fresh, made);
  } catch (error) {
    if (!existsSync(made)) throw error;
  } finally {
    rmSync(fresh, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  }
  return made;
}

// Each browser's download folder, by the browser.
const downloadsOf = new WeakMap();

// A browser with a profile of its own, or with `profile` when given, which then outlives it.
// `context` is the browser itself: its newPage() opens a tab.
// `colourScheme` ('light' or 'dark') starts a Firefox in that scheme; Chromium switches a page's
// scheme through emulateMediaFeatures instead, and ignores it. `firefoxPrefs` are more of
// Firefox's preferences, which Chromium ignores.
export async function launchBrowser({ deviceScaleFactor = 1, profile: kept = null,
                                      colourScheme = null, firefoxPrefs = {} } = {}) {
  const profile = kept ?? mkdtempSync(join(tmpdir(), `konturin-${engine}-`));
  const downloads = mkdtempSync(join(tmpdir(), 'konturin-downloads-'));
  if (engine === 'firefox' && readdirSync(profile).length === 0) {
    cpSync(await startedFirefoxProfile(), profile, { recursive: true });
  }
  const browser = await puppeteer.launch(launchOptions(profile, downloads, deviceScaleFactor,
                                                      colourScheme, firefoxPrefs));
  downloadsOf.set(browser, downloads);
  return {
    context: browser,
    profile,
    downloads,
    async close() {
      await browser.close();
      rmSync(downloads, { recursive: true, force: true });
      if (!kept) rmSync(profile, { recursive: true, force: true });
    },
    // Kills the browser as a crash or a power cut would, with no chance to save anything.
    async kill() {
      const closed = new Promise((done) => browser.once('disconnected', done));
      process.kill(browserProcess(profile), 'SIGKILL');
      await closed;
      rmSync(downloads, { recursive: true, force: true });
    },
  };
}

// One server and one browser for a whole test file: started before its first test, closed after
// its last. Their fields are set once the tests run.
export function sharedBrowser() {
  const shared = { server: null, browser: null };
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// Opens the page in a fresh tab with nothing stored in the browser, its surface `width` x
// `height` device pixels, which are `cssPixels` CSS pixels each. The tab opens as a reload of a
// tab with an empty document; with `firstVisit`, as a new tab's first visit (the example and the
// hint). `beforeLoad` runs in each of the tab's documents before their own scripts.
export async function openPage(browser, url, { width = 543, height = 441, cssPixels = 1,
                                               ...options } = {}) {
  const page = await openEmptyTab(browser, url, options);
  await setSurfaceSize(page, width, height, cssPixels);
  return page;
}

// openPage's tab, the surface as the page's layout sizes it; `prepare(page)` runs before the
// page loads (a device to emulate).
export async function openEmptyTab(browser, url, { firstVisit = false, beforeLoad = null,
                                                   prepare = null } = {}) {
  const page = await browser.context.newPage();
  if (prepare) await prepare(page);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  // Cleared from a file of the page's origin that runs no script, so that nothing of the page
  // writes after it.
  await page.goto(new URL('konturin.svg', url).href);
  await page.evaluate(({ database, tabKey, keepTab }) => {
    localStorage.clear();
    sessionStorage.clear();
    if (keepTab) sessionStorage.setItem(tabKey, crypto.randomUUID());
    return new Promise((done) => {
      const request = indexedDB.deleteDatabase(database);
      request.onsuccess = done;
      request.onerror = done;
    });
  }, { database: kDatabase, tabKey: kTabKey, keepTab: !firstVisit });
  await page.goto(url);
  await pageReady(page);
  return page;
}

// Waits until the origin's private file `name` holds the UTF-8 bytes of `expected`. Read while the
// page's writable replaces it, Chromium may find no file, refuse the read, or never end it: a read
// that fails or has not ended in a second is given up for a new one.
export async function waitForPrivateFileText(page, name, expected) {
  const wanted = Buffer.from(expected, 'utf8');
  const deadline = Date.now() + 30000;
  let held = null;
  while (Date.now() < deadline) {
    const bytes = await page.evaluate((fileName) => {
      const read = navigator.storage.getDirectory()
        .then((root) => root.getFileHandle(fileName))
        .then((handle) => handle.getFile())
        .then(async (file) => [...new Uint8Array(await file.arrayBuffer())])
        .catch(() => null);
      return Promise.race([read, new Promise((done) => setTimeout(done, 1000, null))]);
    }, name);
    if (bytes) held = Buffer.from(bytes);
    if (held?.equals(wanted)) return;
    await delay(20);
  }
  throw new Error(`${name} did not come to hold ${JSON.stringify(expected)} in time; it holds ` +
                  JSON.stringify(held?.toString('utf8') ?? null));
}

// Opens the page in a new tab, with what the browser keeps.
export async function openTab(browser, url) {
  const page = await browser.context.newPage();
  await page.goto(url);
  await waitUntil(page, () => document.documentElement.dataset.ready === 'true');
  return page;
}

// Waits until the page is ready and has offered the work of closed tabs, if any.
export async function pageReady(page) {
  await waitUntil(page, () => document.documentElement.dataset.ready === 'true' &&
    document.documentElement.dataset.offers === 'done');
}

export function storeCount(page) {
  return page.evaluate(() => Number(document.documentElement.dataset.stores ?? 0));
}

// Waits until a store that ended after `before` stores has kept the current document.
export async function waitForStore(page, before) {
  await waitUntil(page,
    (count) => Number(document.documentElement.dataset.stores ?? 0) > count &&
      document.documentElement.dataset.store === 'kept',
    before,
  );
}

// The question "Восстановить?" about a document of a closed tab.
export function recoveryQuestion(page) {
  return locate(page, 'dialog.kt-dialog', { hasText: 'Восстановить?' });
}

// Sizes the pane that the sheet stands in to `width` x `height` times `cssPixels` CSS pixels,
// and waits until the sheet is laid out in it and its picture drawn. The picture keeps the
// sheet's size: the pane decides only how large it shows.
export async function setSurfaceSize(page, width, height, cssPixels = 1) {
  await page.addStyleTag({
    content: `.kt-pane { flex: none !important; width: ${width * cssPixels}px; ` +
      `height: ${height * cssPixels}px; }`,
  });
  await waitUntil(page,
    ([w, h]) => {
      const pane = document.querySelector('.kt-pane').getBoundingClientRect();
      return Math.abs(pane.width - w) < 0.5 && Math.abs(pane.height - h) < 0.5 &&
        document.documentElement.dataset.scale !== undefined &&
        document.documentElement.dataset.pass === 'drawn';
    },
    [width * cssPixels, height * cssPixels],
  );
}

// Waits until the surface shows a drawn picture of `width` x `height`, the marks over it too.
export async function waitForSurfaceOf(page, width, height) {
  await waitUntil(page, ([w, h]) => {
    const canvas = document.getElementById('surface');
    const { pass, view } = document.documentElement.dataset;
    return canvas.width === w && canvas.height === h && pass === 'drawn' && view === 'drawn';
  }, [width, height]);
}

export function passCount(page) {
  return page.evaluate(() => Number(document.documentElement.dataset.passes ?? 0));
}

// Waits until a pass that started after `before` passes has put the current script's picture
// on the surface.
export async function waitForPicture(page, before) {
  await waitUntil(page,
    (count) => Number(document.documentElement.dataset.passes ?? 0) > count &&
      document.documentElement.dataset.pass === 'drawn',
    before,
  );
}

// The surface's pixels as { width, height, rgba }.
export async function readSurface(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById('surface');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });
  return { width, height, rgba: new Uint8Array(Buffer.from(base64, 'base64')) };
}

// A page position inside surface pixel (x, y) that the pointer can reach: the pixel's centre,
// or in Firefox, whose pointer moves by whole CSS pixels, the first whole position in it. A
// pixel of a zoomed sheet outside the pane's view is scrolled into it first.
export async function pixelPoint(page, x, y) {
  const perPixel = await page.evaluate(([px, py]) => {
    const canvas = document.getElementById('surface');
    const scroller = canvas.parentElement;
    const per = canvas.getBoundingClientRect().width / canvas.width;
    const view = scroller.getBoundingClientRect();
    const at = canvas.getBoundingClientRect();
    const [left, top] = [at.left + px * per, at.top + py * per];
    const margin = 4 * per;
    if (left < view.left || left + margin > view.left + scroller.clientWidth) {
      scroller.scrollLeft += left - view.left - scroller.clientWidth / 2;
    }
    if (top < view.top || top + margin > view.top + scroller.clientHeight) {
      scroller.scrollTop += top - view.top - scroller.clientHeight / 2;
    }
    return per;
  }, [x, y]);
  const box = await locate(page, '#surface').boundingBox();
  if (engine === 'firefox') {
    return { x: Math.ceil(box.x + x * perPixel), y: Math.ceil(box.y + y * perPixel) };
  }
  return { x: box.x + (x + 0.5) * perPixel, y: box.y + (y + 0.5) * perPixel };
}

// Waits until a pass that started after `before` passes has put its picture on the surface and
// the marks over it are all there (`data-view`).
export async function waitForScreen(page, before) {
  await waitUntil(page,
    (count) => Number(document.documentElement.dataset.passes ?? 0) > count &&
      document.documentElement.dataset.pass === 'drawn' &&
      document.documentElement.dataset.view === 'drawn',
    before,
  );
}

// The picture Сохранить рисунок… (Ctrl+E) downloads, as { width, height, rgba }.
export async function savedPicture(page) {
  const { path } = await download(page, () => press(page, 'Control+E'));
  try {
    return readPng(path);
  } finally {
    rmSync(path, { force: true });
  }
}

export function message(page) {
  return locate(page, '#message').textContent();
}

// Replaces the editor's text as pasting it over everything would.
export async function pasteOverText(page, text) {
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+A');
  await page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    const paste = new ClipboardEvent('paste', { bubbles: true, cancelable: true });
    // Firefox gives a made-up paste an empty clipboard of its own, whatever it was made with.
    Object.defineProperty(paste, 'clipboardData', { value: data });
    document.querySelector('.cm-content').dispatchEvent(paste);
  }, text);
}

// Replaces the editor's text as pasting it over everything would, and waits for its picture.
export async function replaceText(page, text) {
  const before = await passCount(page);
  await pasteOverText(page, text);
  await waitForPicture(page, before);
}

// Runs `passes` passes of `text` in the page's own pass worker, each starting from the state the
// one before it ended in, as the page's repaints do. Returns the last picture, its outcome and
// the messages of the passes that met a fault.
export async function workerPasses(page, { text, width, height, zoom, background, passes }) {
  const result = await page.evaluate(async (request) => {
    const worker = new Worker('pass-worker.js');
    const reply = () => new Promise((resolve) => { worker.onmessage = (e) => resolve(e.data); });
    const faults = [];
    let state;
    let last;
    for (let id = 1; id <= request.passes; ++id) {
      const answer = reply();
      worker.postMessage({ ...request, id, textVersion: 1, state, forgetErrorLine: false });
      last = await answer;
      state = last.state;
      if (last.outcome === 2) faults.push(last.errorText);
    }
    worker.terminate();
    let binary = '';
    for (let i = 0; i < last.rgba.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, last.rgba.subarray(i, i + 0x8000));
    }
    return { outcome: last.outcome, faults, base64: btoa(binary) };
  }, { text, width, height, zoom, background, passes });
  return {
    outcome: result.outcome,
    faults: result.faults,
    picture: { width, height, rgba: new Uint8Array(Buffer.from(result.base64, 'base64')) },
  };
}

// Types `text` with a key event for every character, as a Russian keyboard layout sends them:
// keyDown with the character's text, then keyUp. Enter breaks the line.
export async function typeKeys(page, text) {
  if (engine === 'firefox') {
    // WebDriver BiDi sends any character as a key of its own, with its text.
    for (const character of text) await page.keyboard.press(character === '\n' ? 'Enter' : character);
    return;
  }
  const session = await page.createCDPSession();
  for (const character of text) {
    if (character === '\n') {
      await page.keyboard.press('Enter');
      continue;
    }
    await session.send('Input.dispatchKeyEvent',
                       { type: 'keyDown', text: character, unmodifiedText: character, key: character });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
  }
  await session.detach();
}

export function editorText(page) {
  return page.evaluate(() => [...document.querySelectorAll('.cm-line')].map((l) => l.textContent).join('\n'));
}

// konturin-render's picture of `text` and its messages, for comparisons with the page; `upto`
// draws only the first lines.
export function renderNatively(text, { width = 543, height = 441, zoom = 1, passes = 1, upto } = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'konturin-native-'));
  try {
    writeFileSync(join(dir, 'script.txt'), text);
    const options = upto === undefined ? [] : ['--upto', String(upto)];
    const run = spawnSync(renderPath, ['--size', `${width}x${height}`, '--zoom', String(zoom),
                                       '--passes', String(passes), ...options,
                                       join(dir, 'script.txt'), join(dir, 'picture.png')],
                          { encoding: 'utf8' });
    if (run.status !== 0 && run.status !== 1) throw new Error(`konturin-render: ${run.stderr}`);
    return { faults: run.stderr.split('\n').filter(Boolean), picture: readPng(join(dir, 'picture.png')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// konturin-render's PNG of the script at `width` x `height`, as a file's bytes.
export function nativePng(script, width, height) {
  const dir = mkdtempSync(join(tmpdir(), 'konturin-png-'));
  try {
    writeFileSync(join(dir, 'script.txt'), script);
    spawnSync(renderPath, ['--size', `${width}x${height}`, join(dir, 'script.txt'),
                           join(dir, 'picture.png')]);
    return readFileSync(join(dir, 'picture.png'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// konturin-render --compare's match for the script against a target file named `targetName`
// holding `target`, with `options` before --compare (a --size): its match and parts columns,
// as the label puts them together.
export function nativeMatch(script, targetName, target, options = []) {
  const dir = mkdtempSync(join(tmpdir(), 'konturin-compare-'));
  try {
    writeFileSync(join(dir, 'script.txt'), script);
    writeFileSync(join(dir, targetName), target);
    const run = spawnSync(renderPath, [...options, '--compare', join(dir, targetName),
                                       join(dir, 'script.txt')], { encoding: 'utf8' });
    const [, , match, parts] = run.stdout.trim().split('\t');
    const [drawn, total] = parts.split('/');
    return total === '0' ? match : `${match}, частей ${drawn} из ${total}`;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Образец… with a file, waiting until the page has taken it or said why not.
export async function loadTarget(page, name, buffer) {
  const loads = await page.evaluate(() => Number(document.documentElement.dataset.targetLoad ?? 0));
  await chooseFiles(page, () => locate(page, '#command-target').click(), [{ name, buffer }]);
  await waitUntil(page,
    (count) => Number(document.documentElement.dataset.targetLoad ?? 0) > count, loads);
}

// Presses a key or a chord such as 'Control+E' or 'Shift+F8': the modifiers held, the last key
// pressed, the modifiers let go. A letter is the key at its place on the keyboard (KeyE).
export async function press(page, chord) {
  const keys = chord.split('+').map((k) => (/^[A-Za-z]$/.test(k) ? `Key${k.toUpperCase()}` : k));
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
}

// Holds `modifier` down while `action` runs.
export async function holding(page, modifier, action) {
  await page.keyboard.down(modifier);
  try {
    await action();
  } finally {
    await page.keyboard.up(modifier);
  }
}

// Turns the mouse wheel by `deltaY` pixels where the mouse is.
export function wheel(page, deltaY) {
  return page.mouse.wheel({ deltaY });
}

export function doubleClick(page, x, y) {
  return page.mouse.click(x, y, { count: 2 });
}

// Resolves with the next `name` event of `page` ('dialog', 'close', ...).
export function nextEvent(page, name) {
  return new Promise((done) => page.once(name, done));
}

// Firefox asks before leaving only a page the user has touched since it loaded; the driver's
// close and reload do not count as touching it, so a click on the message line does.
async function touchForFirefox(page) {
  if (engine === 'firefox') await locate(page, '#message').click();
}

// Runs `action` answering "leave" to every question the browser asks before leaving the page,
// which must have been touched first for Firefox to ask at all. Resolves to the types of the
// questions asked ('beforeunload').
async function answeringLeave(page, action) {
  const asked = [];
  const answer = (dialog) => {
    asked.push(dialog.type());
    dialog.accept();
  };
  await touchForFirefox(page);
  page.on('dialog', answer);
  try {
    await action();
  } finally {
    page.off('dialog', answer);
  }
  return asked;
}

// Closes the tab as a user who answers "leave" to every question the browser asks first, and
// waits until it is closed. Resolves to the types of the questions asked.
export function closeTab(page) {
  return answeringLeave(page, async () => {
    const closed = nextEvent(page, 'close');
    // Firefox answers the close only once the question is answered: the answer must not wait
    // for it.
    page.close({ runBeforeUnload: true }).catch(() => {});
    await closed;
  });
}

// Closes the tab as closeTab does, and waits until the browser has let go of the tab's lock, so
// that the next tab of `shared` sees it closed.
export async function closeTabForGood(shared, page) {
  const tab = await page.evaluate((key) => sessionStorage.getItem(key), kTabKey);
  await closeTab(page);
  const witness = await shared.browser.context.newPage();
  // A file of the origin that is not the page, which would take a tab's lock of its own.
  await witness.goto(`${shared.server.url}konturin.svg`);
  await waitUntil(witness, async (name) => {
    const { held } = await navigator.locks.query();
    return !held.some((lock) => lock.name === name);
  }, `${kTabLockPrefix}${tab}`);
  await witness.close();
}

// Reloads the page as a user who answers "leave" to every question the browser asks first.
// Resolves to the types of the questions asked.
export function reload(page) {
  return answeringLeave(page, () => page.reload());
}

const kUnfinished = /\.(part|crdownload)$|^\.com\.google\.Chrome\./;
const kNoDownload = /^\.chosen-/;

// Runs `action` and waits for the file it downloads into the browser's download folder. Resolves
// to { name, path, bytes } of the finished file; the caller removes it.
//
// Firefox first makes and at once removes an empty file of a made-up name, then writes a `.part`
// file, makes an empty file of the final name and renames the `.part` file onto it; Chromium writes
// a `.crdownload` file and renames it. A file counts as downloaded once two looks in a row find it,
// of the same size, with nothing unfinished beside it, and it can be read.
export async function download(page, action, { timeout = 30000 } = {}) {
  const dir = downloadsOf.get(page.browser());
  const listing = () => readdirSync(dir).filter((n) => !kNoDownload.test(n));
  const before = new Set(listing());
  await action();
  const until = Date.now() + timeout;
  let previous = null;
  for (;;) {
    const found = finishedDownload(dir, listing(), before);
    if (found && previous && found.name === previous.name && found.size === previous.size) {
      try {
        return { name: found.name, path: found.path, bytes: readFileSync(found.path) };
      } catch {
        // Gone between the looks: one of Firefox's passing files.
      }
    }
    previous = found;
    if (Date.now() > until) throw new Error(`no download reached ${dir}`);
    await delay(20);
  }
}

// The first file of `names` that was not `before`, with its size; null while any download is
// unfinished, or while nothing new is there.
function finishedDownload(dir, names, before) {
  if (names.some((n) => kUnfinished.test(n))) return null;
  const name = names.find((n) => !before.has(n));
  if (name === undefined) return null;
  const path = join(dir, name);
  try {
    return { name, path, size: statSync(path).size };
  } catch {
    return null;
  }
}

// Runs `action`, which opens a file chooser, and picks `files` in it: { name, buffer } each.
// The files stay until the browser closes, since the page may read them later.
export async function chooseFiles(page, action, files) {
  const dir = mkdtempSync(join(downloadsOf.get(page.browser()), '.chosen-'));
  const paths = files.map(({ name, buffer }) => {
    const path = join(dir, name);
    writeFileSync(path, buffer);
    return path;
  });
  if (engine === 'chromium') {
    const [chooser] = await Promise.all([page.waitForFileChooser(), action()]);
    await chooser.accept(paths);
    return;
  }
  // Headless Firefox cancels a file chooser as soon as it opens, so the next one the page opens
  // is kept shut and handed the files, as the chooser would.
  await page.evaluate(() => {
    const click = HTMLInputElement.prototype.click;
    window.konturinChooser = new Promise((resolve) => {
      HTMLInputElement.prototype.click = function clickOrChoose() {
        if (this.type !== 'file') return click.call(this);
        HTMLInputElement.prototype.click = click;
        return resolve(this);
      };
    });
  });
  await action();
  const input = await page.evaluateHandle(() => window.konturinChooser);
  await input.asElement().uploadFile(...paths);
}

// Shows the page as on paper ('print') or on the screen ('screen'). Firefox's driver cannot
// emulate a medium, so there the page's print rules are turned on and off instead.
export async function emulateMedia(page, media) {
  if (engine === 'chromium') {
    await page.emulateMediaType(media);
    return;
  }
  await page.evaluate((printing) => {
    for (const sheet of document.styleSheets) {
      for (const rule of sheet.cssRules) {
        if (!(rule instanceof CSSMediaRule)) continue;
        rule.__medium ??= rule.media.mediaText;
        if (rule.__medium.includes('print')) rule.media.mediaText = printing ? 'all' : rule.__medium;
        if (rule.__medium.includes('screen')) rule.media.mediaText = printing ? 'not all' : rule.__medium;
      }
    }
  }, media === 'print');
}

// Puts the page's waits on a clock of the test's own: a timer (setTimeout, setInterval) of
// kClockFrom ms or more fires only when runFor(ms) moves that clock on, which it does at once,
// firing what falls due; so a busy machine's slow keys never let a wait run out. Shorter timers
// keep real time: the editor's own short waits, and the driver's polling of waitUntil, which runs
// on the page's timers in Chromium.
const kClockFrom = 100;

export async function installClock(page) {
  await page.evaluate((from) => {
    const real = {
      setTimeout: window.setTimeout.bind(window),
      setInterval: window.setInterval.bind(window),
      clearTimeout: window.clearTimeout.bind(window),
      clearInterval: window.clearInterval.bind(window),
    };
    let now = 0;
    let nextId = 1;
    // id -> { callback, args, due, every } on the test's clock, or { realId, every } on real time.
    const timers = new Map();
    const fireDue = () => {
      for (;;) {
        let first = null;
        for (const [id, t] of timers) {
          if (t.due !== undefined && t.due <= now && (!first || t.due < first[1].due)) first = [id, t];
        }
        if (!first) return;
        const [id, timer] = first;
        if (timer.every) timer.due += timer.every;
        else timers.delete(id);
        timer.callback(...timer.args);
      }
    };
    const add = (callback, delay, args, repeats) => {
      const id = nextId++;
      const wait = Math.max(0, Number(delay) || 0);
      if (wait < from) {
        const realId = repeats
          ? real.setInterval(callback, wait, ...args)
          : real.setTimeout(() => { timers.delete(id); callback(...args); }, wait);
        timers.set(id, { realId, every: repeats });
      } else {
        timers.set(id, { callback, args, due: now + wait, every: repeats ? wait : 0 });
      }
      return id;
    };
    const clear = (id) => {
      const timer = timers.get(id);
      if (timer?.realId !== undefined) {
        (timer.every ? real.clearInterval : real.clearTimeout)(timer.realId);
      }
      timers.delete(id);
    };
    window.setTimeout = (callback, delay, ...args) => add(callback, delay, args, false);
    window.setInterval = (callback, delay, ...args) => add(callback, delay, args, true);
    window.clearTimeout = clear;
    window.clearInterval = clear;
    window.konturinRunClock = (ms) => {
      now += ms;
      fireDue();
    };
  }, kClockFrom);
  return { runFor: (ms) => page.evaluate((t) => window.konturinRunClock(t), ms) };
}
