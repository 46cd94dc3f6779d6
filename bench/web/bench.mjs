// The page's benchmark rows, in Chromium from Debian: the pass in WebAssembly beside
// konturin-render's native pass on the same script, and the passes that record which line wrote
// each pixel and that tell the picture in words beside the plain one; the time from opening the
// page to its first picture, a keystroke in a long script and the time until the browser keeps
// it, the step mode's picture after a cursor move and the page's thread while the cursor scrubs
// through a long script; and the size of what the page downloads.
//   node bench/web/bench.mjs SCRIPT KONTURIN_RENDER [GROUP...]   (bench/web/run.sh passes both)
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import {
  engine, launchBrowser, locate, openPage, pageReady, pasteOverText, press, reload, repoRoot,
  siteDir, startServer, waitUntil,
} from '../../web/tests/harness.mjs';

const [scriptPath, renderPath] = process.argv.slice(2);
const kWidth = 543;
const kHeight = 441;
const kRounds = 9;
const kPassesPerRound = 20;
// The first visit's row: this many fresh profiles, one visit each.
const kFirstVisits = 5;
// The typing rows: a script of this many lines, and this many keystrokes at its end.
const kLongScriptLines = 100000;
const kKeystrokes = 300;
// The step mode's rows: cursor moves in the mixed script, timed one by one; and in the long
// script, keys at the keyboard's repeat rate.
const kStepMoves = 60;
const kScrubKeys = 300;
const kKeyRepeatMs = 33;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// konturin-render's time for one pass: a run of many passes less a run of one, which leaves
// out starting the program and reading the script.
function nativePassMs() {
  const run = (passes) => {
    const start = process.hrtime.bigint();
    const result = spawnSync(renderPath, ['--size', `${kWidth}x${kHeight}`, '--passes',
                                          String(passes), scriptPath]);
    if (result.status !== 0 && result.status !== 1) throw new Error(String(result.stderr));
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  return (run(kPassesPerRound + 1) - run(1)) / kPassesPerRound;
}

// The page's core on the page's own thread, timed around its passes alone. One module for all
// rounds, warmed first: V8 compiles WebAssembly twice, quickly and then well, and the second
// compilation, in the background, takes longer on a busy machine.
async function loadWebCore(page, script) {
  await page.evaluate(async ({ text, width, height }) => {
    const module = await KonturinCore({ locateFile: (name) => new URL(name, document.baseURI).href });
    const bytes = new TextEncoder().encode(text);
    module.HEAPU8.set(bytes, module._kw_input(bytes.length));
    module._kw_set_script(bytes.length);
    for (let i = 0; i < 30; ++i) {
      module._kw_run_pass(width, height, 1, 0xefefef, -1, i % 2, i % 3 === 0 ? 1 : 0);
      module._kw_rgba();
    }
    window.benchCore = module;
  }, { text: script, width: kWidth, height: kHeight });
}

// A pass of the whole script and its picture as the page takes it; with `record`, also which
// line wrote each pixel; with `describe`, also the picture in words as the worker takes them
// (the core's JSON, parsed).
function webPassMs(page, { record = false, describe = false } = {}) {
  return page.evaluate(({ width, height, passes, record, describe }) => {
    const module = window.benchCore;
    const decoder = new TextDecoder();
    const start = performance.now();
    for (let i = 0; i < passes; ++i) {
      module._kw_run_pass(width, height, 1, 0xefefef, -1, record ? 1 : 0, describe ? 1 : 0);
      module._kw_rgba();
      if (describe) {
        module._kw_text_alternative();
        const at = module._kw_result();
        JSON.parse(decoder.decode(module.HEAPU8.subarray(at, at + module._kw_result_size())));
      }
    }
    return (performance.now() - start) / passes;
  }, { width: kWidth, height: kHeight, passes: kPassesPerRound, record, describe });
}

// The time from the start of a navigation to the page's first picture.
function firstPicture(page) {
  return page.evaluate(async () => {
    while (!performance.getEntriesByName('konturin-first-picture').length) {
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    return performance.getEntriesByName('konturin-first-picture')[0].startTime;
  });
}

// The house example as the tab's own document, as a visit that drew it leaves it: typed into a
// page of the browser, which then reloads.
async function keepHouse(page) {
  const house = readFileSync(join(repoRoot, 'examples/house.txt'), 'utf8');
  await pageReady(page);
  await pasteOverText(page, house);
  await waitUntil(page, () => document.documentElement.dataset.store === 'kept');
}


// A first visit: a fresh browser (a profile of its own each run) with nothing of the page in its
// caches or its storage. Its first picture is the house example the page opens with.
async function firstVisitMs(url) {
  const times = [];
  for (let i = 0; i < kFirstVisits; ++i) {
    const browser = await launchBrowser();
    try {
      const page = await browser.context.newPage();
      await page.goto(url);
      times.push(await firstPicture(page));
      await pageReady(page);
      if (await page.evaluate(() => document.getElementById('first-visit-hint').hidden)) {
        throw new Error('the first visit opened without its example');
      }
    } finally {
      await browser.close();
    }
  }
  return median(times);
}

// A later visit: the page's files come from its service worker's cache, the tab's document
// (the house) from the browser's storage.
async function laterVisitMs(browser, url) {
  const page = await browser.context.newPage();
  await page.goto(url);
  await keepHouse(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const times = [];
  for (let i = 0; i < kRounds; ++i) {
    await reload(page);
    times.push(await firstPicture(page));
  }
  await page.close();
  return median(times);
}

// A page whose editor holds the script repeated to some kLongScriptLines lines, kept in the
// browser already. Returns the page and the long script's number of lines.
async function openLongScript(browser, url, script) {
  const long = script.repeat(Math.ceil(kLongScriptLines / (script.split('\n').length - 1)));
  const page = await openPage(browser, url);
  await pasteOverText(page, long);
  await waitUntil(page, () => document.documentElement.dataset.store === 'kept');
  return { page, lines: long.split('\n').length - 1 };
}

// Keystrokes at the end of a long script, each timed from sending it to the page's having
// handled it; then the time from the last one until the browser keeps the document.
async function typing(browser, url, script) {
  const { page, lines } = await openLongScript(browser, url, script);
  await press(page, 'Control+End');
  const session = await page.createCDPSession();
  const times = [];
  for (let i = 0; i < kKeystrokes; ++i) {
    const key = i % 10 === 9 ? ' ' : 'ж';
    const start = process.hrtime.bigint();
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', text: key, unmodifiedText: key, key });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  const typed = Date.now();
  const keptAt = await page.evaluate(() => new Promise((resolve) => {
    const root = document.documentElement;
    const check = () => {
      if (root.dataset.store === 'kept') resolve(Date.now());
      else requestAnimationFrame(check);
    };
    check();
  }));
  await session.detach();
  await page.close();
  const sorted = [...times].sort((a, b) => a - b);
  return {
    lines,
    median: median(times),
    p95: sorted[Math.floor(sorted.length * 0.95)],
    keptAfter: keptAt - typed,
  };
}

// The step mode on, the cursor on the script's last line: the worst case, a pass of every line.
async function startStepping(page) {
  await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn');
  await locate(page, '.cm-content').focus();
  await press(page, 'Control+End');
  await press(page, 'F8');
  await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn' &&
    document.documentElement.dataset.view === 'drawn');
}

// In the page: for each key, the time from its event to the frame after its picture and marks
// were put on the canvas.
function watchStepPictures(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    window.stepTimes = [];
    let keyAt = 0;
    window.addEventListener('keydown', (event) => { keyAt = event.timeStamp; }, true);
    new MutationObserver(() => {
      if (!keyAt || root.dataset.pass !== 'drawn' || root.dataset.view !== 'drawn') return;
      const from = keyAt;
      keyAt = 0;
      requestAnimationFrame(() => window.stepTimes.push(performance.now() - from));
    }).observe(root, { attributes: true, attributeFilter: ['data-pass', 'data-view'] });
  });
}

// The step mode in the mixed script: each cursor move up from its last line, timed until its
// picture is on the screen.
async function stepMoves(browser, url, script) {
  const page = await openPage(browser, url);
  await pasteOverText(page, script);
  await startStepping(page);
  await watchStepPictures(page);
  for (let i = 1; i <= kStepMoves; ++i) {
    await press(page, 'ArrowUp');
    await waitUntil(page, (count) => window.stepTimes.length >= count, i);
  }
  const times = await page.evaluate(() => window.stepTimes);
  await page.close();
  return { median: median(times), max: Math.max(...times) };
}

// From now on the page keeps `window.longestTask`, its thread's longest task (the browser
// reports those over 50 ms).
function watchLongTasks(page) {
  return page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.longestTask = Math.max(window.longestTask, entry.duration);
      }
    }).observe({ type: 'longtask' });
  });
}

// The step mode in the long script: the cursor scrubbed up at the keyboard's repeat rate. Each
// key is timed from sending it until the page's thread has handled it, and the browser reports
// every task of the page's thread longer than 50 ms.
async function scrubbing(browser, url, script) {
  // Keeping the pasted script in the browser is the typing rows' business: it is done first.
  const { page, lines } = await openLongScript(browser, url, script);
  await startStepping(page);
  await watchLongTasks(page);
  const session = await page.createCDPSession();
  const times = [];
  for (let i = 0; i < kScrubKeys; ++i) {
    const sent = process.hrtime.bigint();
    const key = { key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 };
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    const took = Number(process.hrtime.bigint() - sent) / 1e6;
    times.push(took);
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, kKeyRepeatMs - took)));
  }
  await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn' &&
    document.documentElement.dataset.view === 'drawn');
  const longestTask = await page.evaluate(() => window.longestTask);
  await session.detach();
  await page.close();
  const sorted = [...times].sort((a, b) => a - b);
  return { lines, longestTask, p95: sorted[Math.floor(sorted.length * 0.95)],
           max: sorted[sorted.length - 1] };
}

// The mixed script at zoom 10 on the default sheet, a surface of 5430 x 4410: from the zoom to
// its picture on the canvas, with the page's longest task meanwhile (the worker draws the pass;
// the page's thread takes its picture and puts it on the canvas); then the zoomed sheet
// scrolled across in 60 frames, which must draw no pass. Three zooms, the median; the longest
// task of all of them.
async function zoomedSheet(browser, url, script) {
  const page = await openPage(browser, url);
  await pasteOverText(page, script);
  await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn');
  await watchLongTasks(page);
  const zoomTo = (zoom) => page.evaluate((value) => {
    const started = performance.now();
    const slider = document.getElementById('zoom');
    slider.value = String(value);
    slider.dispatchEvent(new Event('input', { bubbles: true }));
    return new Promise((done) => {
      const look = () => {
        const canvas = document.getElementById('surface');
        if (document.documentElement.dataset.pass === 'drawn' && canvas.width === 543 * value) {
          requestAnimationFrame(() => done(performance.now() - started));
        } else {
          setTimeout(look, 1);
        }
      };
      look();
    });
  }, zoom);
  const times = [];
  for (let i = 0; i < 3; ++i) {
    times.push(await zoomTo(10));
    await zoomTo(1);
  }
  await zoomTo(10);
  const passes = await page.evaluate(async () => {
    const before = Number(document.documentElement.dataset.passes);
    const scroller = document.querySelector('.kt-scroller');
    for (let frame = 0; frame < 60; ++frame) {
      scroller.scrollLeft = (scroller.scrollWidth * frame) / 60;
      scroller.scrollTop = (scroller.scrollHeight * frame) / 60;
      await new Promise((done) => requestAnimationFrame(done));
    }
    return Number(document.documentElement.dataset.passes) - before;
  });
  const longestTask = await page.evaluate(() => window.longestTask);
  await page.close();
  return { toPicture: median(times), longestTask, passes };
}

function downloadSize() {
  let raw = 0;
  let compressed = 0;
  for (const name of readdirSync(siteDir)) {
    const path = join(siteDir, name);
    if (!statSync(path).isFile()) continue;
    const bytes = readFileSync(path);
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, compressed };
}

// Each group of rows, measured on its own: `node bench.mjs SCRIPT KONTURIN_RENDER [GROUP...]`
// runs only the groups named, all of them without a name.
// One repaint's work of the lesson's layers in the page's core, on the mixed script's picture
// against the house example as a target script: the composed view with the target's ghost and
// the match text, the differences view and the match text, and the grid alone. The fastest of
// the rounds, each the mean of kPassesPerRound repaints.
function lessonRepaintMs(page, house) {
  return page.evaluate(({ width, height, passes, rounds, house }) => {
    const module = window.benchCore;
    module._kw_run_pass(width, height, 1, 0xefefef, -1, 0);
    const rgba = module.HEAPU8.slice(module._kw_rgba(), module._kw_rgba() + width * height * 4);
    module.HEAPU8.set(rgba, module._kw_hold_picture(width, height));
    // The target as the page holds a script target: drawn from a fresh state by a pass, its
    // picture laid as a target picture.
    const bytes = new TextEncoder().encode(house);
    module.HEAPU8.set(bytes, module._kw_input(bytes.length));
    module._kw_set_script(bytes.length);
    module._kw_fresh_state();
    const outcome = module._kw_run_pass(width, height, 1, 0xefefef, -1, 0);
    if (outcome !== 0) throw new Error(`the target script stopped: ${outcome}`);
    module.HEAPU8.set(module.HEAPU8.slice(module._kw_rgba(), module._kw_rgba() + width * height * 4),
                      module._kw_hold_target(width, height));
    module._kw_lay_target(0xefefef);
    const time = (repaint) => {
      let best = Infinity;
      for (let r = 0; r < rounds; ++r) {
        const start = performance.now();
        for (let i = 0; i < passes; ++i) repaint();
        best = Math.min(best, (performance.now() - start) / passes);
      }
      return best;
    };
    return {
      ghost: time(() => {
        module._kw_compose_view(0, 0xefefef, 0, 0, 0, 2, 1);
        module._kw_match_text(0xefefef);
      }),
      differences: time(() => {
        module._kw_compose_view(0, 0xefefef, 0, 0, 0, 4, 1);
        module._kw_match_text(0xefefef);
      }),
      grid: time(() => module._kw_compose_view(0, 0xefefef, 0, 0, 0, 1, 1)),
    };
  }, { width: kWidth, height: kHeight, passes: kPassesPerRound, rounds: kRounds, house });
}

const groups = {
  async lesson({ page, script }) {
    await loadWebCore(page, script);
    // The editor's text of the file, as the page's Образец… makes it.
    const house = readFileSync(join(repoRoot, 'examples/house.txt'), 'utf8').replace(/\r\n/g, '\n');
    const { ghost, differences, grid } = await lessonRepaintMs(page, house);
    const size = `${kWidth}×${kHeight}`;
    return [
      `| a repaint with a target: its ghost and the match, ${size} | | ${ghost.toFixed(2)} ms | |`,
      `| the same, the differences view and the match | | ${differences.toFixed(2)} ms | |`,
      `| a repaint with the grid, ${size} | | ${grid.toFixed(2)} ms | |`,
    ];
  },
  async passes({ page, script, lines }) {
    await loadWebCore(page, script);
    const native = [];
    const web = [];
    const recording = [];
    const describing = [];
    // Interleaved, so that a busy moment of the machine falls on all of them.
    for (let i = 0; i < kRounds; ++i) {
      native.push(nativePassMs());
      web.push(await webPassMs(page));
      recording.push(await webPassMs(page, { record: true }));
      describing.push(await webPassMs(page, { describe: true }));
    }
    // The fastest round of each: on a machine shared with other work, the round least disturbed.
    const nativeMs = Math.min(...native);
    const webMs = Math.min(...web);
    const recordingMs = Math.min(...recording);
    const describingMs = Math.min(...describing);
    const describingShare = (describingMs / webMs - 1) * 100;
    return [
      `| one pass, ${lines}-line mixed script, ${kWidth}×${kHeight} | ${nativeMs.toFixed(2)} ms | ` +
        `${webMs.toFixed(2)} ms | ${(webMs / nativeMs).toFixed(2)}× |`,
      `| the same pass recording which line wrote each pixel (against the page's plain pass) | | ` +
        `${recordingMs.toFixed(2)} ms | ${(recordingMs / webMs).toFixed(2)}× |`,
      `| the same pass telling its picture in words, the text alternative (against the page's ` +
        `plain pass; aim: at most 5 % more) | | ${describingMs.toFixed(2)} ms | ` +
        `${(describingMs / webMs).toFixed(2)}× (${describingShare >= 0 ? '+' : ''}` +
        `${describingShare.toFixed(1)} %) |`,
    ];
  },
  async opening({ browser, url }) {
    const firstVisit = await firstVisitMs(url);
    const laterVisit = await laterVisitMs(browser, url);
    return [
      `| first visit to the first picture: the house example, on localhost (a fresh profile each ` +
        `run, nothing cached or kept; median of ${kFirstVisits}) | | ${firstVisit.toFixed(0)} ms | |`,
      `| the same, a later visit (files from the service worker's cache, house.txt kept) | | ` +
        `${laterVisit.toFixed(0)} ms | |`,
    ];
  },
  async typing({ browser, url, script }) {
    const typed = await typing(browser, url, script);
    return [
      `| a keystroke at the end of a ${typed.lines}-line script, median (95th percentile) | | ` +
        `${typed.median.toFixed(2)} ms (${typed.p95.toFixed(2)} ms) | |`,
      `| the same script kept in the browser, after the last keystroke | | ` +
        `${typed.keptAfter.toFixed(0)} ms | |`,
    ];
  },
  async stepping({ browser, url, script, lines }) {
    const stepped = await stepMoves(browser, url, script);
    const scrubbed = await scrubbing(browser, url, script);
    const longest = scrubbed.longestTask ? `${scrubbed.longestTask.toFixed(0)} ms` : 'none over 50 ms';
    return [
      `| step mode, ${lines}-line script: a cursor move near its end to the new picture on the ` +
        `screen, median (slowest of ${kStepMoves}) | | ${stepped.median.toFixed(1)} ms ` +
        `(${stepped.max.toFixed(1)} ms) | |`,
      `| step mode, ${scrubbed.lines}-line script, the cursor scrubbed up from its end at ` +
        `${kKeyRepeatMs} ms a key: the page's longest task (a key handled, 95th percentile / ` +
        `slowest) | | ${longest} (${scrubbed.p95.toFixed(1)} ms / ${scrubbed.max.toFixed(1)} ms) | |`,
    ];
  },
  async zoom({ browser, url, script, lines }) {
    const zoomed = await zoomedSheet(browser, url, script);
    const longest = zoomed.longestTask ? `${zoomed.longestTask.toFixed(0)} ms` : 'none over 50 ms';
    return [
      `| zoom 10, ${lines}-line script, the default sheet's 5430×4410 surface: from the zoom to ` +
        `its picture on the screen, median of 3 (the page's longest task meanwhile; aim: under ` +
        `100 ms) | | ${zoomed.toPicture.toFixed(0)} ms (${longest}) | |`,
      `| the zoomed sheet scrolled across in 60 frames: passes drawn | | ${zoomed.passes} | |`,
    ];
  },
  async files() {
    const size = downloadSize();
    return [
      `| the page's files (without the examples), gzip -9 | | ${(size.compressed / 1024).toFixed(0)} KiB ` +
        `(${(size.raw / 1024).toFixed(0)} KiB uncompressed) | |`,
    ];
  },
};

// The rows are Chromium's: its keys are sent through its own protocol, and only it reports
// long tasks.
if (engine !== 'chromium') {
  console.error('bench.mjs measures in Chromium only: unset KONTURIN_BROWSER');
  process.exit(2);
}
const wanted = process.argv.slice(4);
for (const name of wanted) {
  if (!groups[name]) throw new Error(`no rows called ${name}: ${Object.keys(groups).join(', ')}`);
}
const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.goto(server.url);
  const script = readFileSync(scriptPath, 'utf8');
  const context = { browser, page, url: server.url, script, lines: script.split('\n').length - 1 };
  const rows = [
    '| Workload | konturin-render (native) | Page (WebAssembly, Chromium) | Ratio |',
    '|---|---|---|---|',
  ];
  for (const [name, measure] of Object.entries(groups)) {
    if (wanted.length === 0 || wanted.includes(name)) rows.push(...(await measure(context)));
  }
  console.log(rows.join('\n'));
} finally {
  await browser.close();
  await server.close();
}
