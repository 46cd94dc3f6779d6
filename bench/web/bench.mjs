// The page's benchmark rows, in Chromium from Debian: the pass in WebAssembly beside
// konturin-render's native pass on the same script, the time from opening the page to its
// first picture, and the size of what the page downloads.
//   node bench/web/bench.mjs SCRIPT KONTURIN_RENDER   (bench/web/run.sh passes both)
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, repoRoot, siteDir, startServer } from '../../web/tests/harness.mjs';

const [scriptPath, renderPath] = process.argv.slice(2);
const kWidth = 543;
const kHeight = 441;
const kRounds = 7;
const kPassesPerRound = 20;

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

// The page's core on the page's own thread, timed around its pass alone.
async function webPassMs(page, script) {
  return page.evaluate(async ({ text, width, height, passes }) => {
    const module = await KonturinCore({ locateFile: (name) => new URL(name, document.baseURI).href });
    const bytes = new TextEncoder().encode(text);
    module.HEAPU8.set(bytes, module._kw_input(bytes.length));
    module._kw_set_script(bytes.length);
    module._kw_run_pass(width, height, 1, 0xefefef);  // warm
    const start = performance.now();
    for (let i = 0; i < passes; ++i) module._kw_run_pass(width, height, 1, 0xefefef);
    return (performance.now() - start) / passes;
  }, { text: script, width: kWidth, height: kHeight, passes: kPassesPerRound });
}

async function firstPictureMs(browser, url) {
  const page = await browser.context.newPage();
  await page.goto(url);
  const house = readFileSync(join(repoRoot, 'examples/house.txt'), 'utf8');
  await page.evaluate((text) => localStorage.setItem('konturin.text', text), house);
  const times = [];
  for (let i = 0; i < kRounds; ++i) {
    await page.reload();
    times.push(await page.evaluate(async () => {
      while (!performance.getEntriesByName('konturin-first-picture').length) {
        await new Promise((resolve) => setTimeout(resolve, 5));
      }
      return performance.getEntriesByName('konturin-first-picture')[0].startTime;
    }));
  }
  await page.close();
  return median(times);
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
  const native = [];
  const web = [];
  // Interleaved, so that a busy moment of the machine falls on both.
  for (let i = 0; i < kRounds; ++i) {
    native.push(nativePassMs());
    web.push(await webPassMs(page, script));
  }
  const lines = script.split('\n').length - 1;
  const nativeMs = median(native);
  const webMs = median(web);
  const opening = await firstPictureMs(browser, server.url);
  const size = downloadSize();
  const rows = [
    '| Workload | konturin-render (native) | Page (WebAssembly, Chromium) | Ratio |',
    '|---|---|---|---|',
    `| one pass, ${lines}-line mixed script, ${kWidth}×${kHeight} | ${nativeMs.toFixed(2)} ms | ` +
      `${webMs.toFixed(2)} ms | ${(webMs / nativeMs).toFixed(2)}× |`,
    `| opening the page on localhost to the first picture (house.txt) | | ${opening.toFixed(0)} ms | |`,
    `| the page's files (without the examples), gzip -9 | | ${(size.compressed / 1024).toFixed(0)} KiB ` +
      `(${(size.raw / 1024).toFixed(0)} KiB uncompressed) | |`,
  ];
  console.log(rows.join('\n'));
} finally {
  await browser.close();
  await server.close();
}
