// The page's benchmark rows, in Chromium from Debian: the pass in WebAssembly beside
// konturin-render's native pass on the same script, the time from opening the page to its
// first picture, a keystroke in a long script and the time until the browser keeps it, and
// the size of what the page downloads.
//   node bench/web/bench.mjs SCRIPT KONTURIN_RENDER   (bench/web/run.sh passes both)
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import {
  launchBrowser, openPage, pageReady, pasteOverText, repoRoot, siteDir, startServer,
} from '../../web/tests/harness.mjs';

const [scriptPath, renderPath] = process.argv.slice(2);
const kWidth = 543;
const kHeight = 441;
const kRounds = 9;
const kPassesPerRound = 20;
// The typing rows: a script of this many lines, and this many keystrokes at its end.
const kLongScriptLines = 100000;
const kKeystrokes = 300;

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
    for (let i = 0; i < 30; ++i) module._kw_run_pass(width, height, 1, 0xefefef);
    window.benchCore = module;
  }, { text: script, width: kWidth, height: kHeight });
}

function webPassMs(page) {
  return page.evaluate(({ width, height, passes }) => {
    const module = window.benchCore;
    const start = performance.now();
    for (let i = 0; i < passes; ++i) module._kw_run_pass(width, height, 1, 0xefefef);
    return (performance.now() - start) / passes;
  }, { width: kWidth, height: kHeight, passes: kPassesPerRound });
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
  await page.waitForFunction(() => document.documentElement.dataset.store === 'kept');
}


// A first visit: a fresh browser with nothing of the page in its caches or its storage.
async function firstVisitMs(url) {
  const times = [];
  for (let i = 0; i < kRounds; ++i) {
    const browser = await launchBrowser();
    try {
      // A new user's first visit: nothing kept, the first picture the empty surface.
      const page = await browser.context.newPage();
      await page.goto(url);
      times.push(await firstPicture(page));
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
    await page.reload();
    times.push(await firstPicture(page));
  }
  await page.close();
  return median(times);
}

// Keystrokes at the end of a long script, each timed from sending it to the page's having
// handled it; then the time from the last one until the browser keeps the document.
async function typing(browser, url, script) {
  const lines = script.split('\n').length - 1;
  const long = script.repeat(Math.ceil(kLongScriptLines / lines));
  const page = await openPage(browser, url);
  await pasteOverText(page, long);
  await page.waitForFunction(() => document.documentElement.dataset.store === 'kept');
  await page.keyboard.press('Control+End');
  const session = await page.context().newCDPSession(page);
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
    lines: long.split('\n').length - 1,
    median: median(times),
    p95: sorted[Math.floor(sorted.length * 0.95)],
    keptAfter: keptAt - typed,
  };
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

const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.goto(server.url);
  const script = readFileSync(scriptPath, 'utf8');
  await loadWebCore(page, script);
  const native = [];
  const web = [];
  // Interleaved, so that a busy moment of the machine falls on both.
  for (let i = 0; i < kRounds; ++i) {
    native.push(nativePassMs());
    web.push(await webPassMs(page));
  }
  const lines = script.split('\n').length - 1;
  // The fastest round of each: on a machine shared with other work, the round least disturbed.
  const nativeMs = Math.min(...native);
  const webMs = Math.min(...web);
  const firstVisit = await firstVisitMs(server.url);
  const laterVisit = await laterVisitMs(browser, server.url);
  const typed = await typing(browser, server.url, script);
  const size = downloadSize();
  const rows = [
    '| Workload | konturin-render (native) | Page (WebAssembly, Chromium) | Ratio |',
    '|---|---|---|---|',
    `| one pass, ${lines}-line mixed script, ${kWidth}×${kHeight} | ${nativeMs.toFixed(2)} ms | ` +
      `${webMs.toFixed(2)} ms | ${(webMs / nativeMs).toFixed(2)}× |`,
    `| opening the page on localhost to the first picture (nothing kept), first visit | | ` +
      `${firstVisit.toFixed(0)} ms | |`,
    `| the same, a later visit (files from the service worker's cache, house.txt kept) | | ` +
      `${laterVisit.toFixed(0)} ms | |`,
    `| a keystroke at the end of a ${typed.lines}-line script, median (95th percentile) | | ` +
      `${typed.median.toFixed(2)} ms (${typed.p95.toFixed(2)} ms) | |`,
    `| the same script kept in the browser, after the last keystroke | | ` +
      `${typed.keptAfter.toFixed(0)} ms | |`,
    `| the page's files (without the examples), gzip -9 | | ${(size.compressed / 1024).toFixed(0)} KiB ` +
      `(${(size.raw / 1024).toFixed(0)} KiB uncompressed) | |`,
  ];
  console.log(rows.join('\n'));
} finally {
  await browser.close();
  await server.close();
}
