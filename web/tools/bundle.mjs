// Puts the page together in one folder that any static web server can serve: the bundled
// scripts (the examples' files inside them), the WebAssembly core and the page itself. Once
// loaded, the page fetches nothing more.
//   node tools/bundle.mjs CORE_DIR OUT_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

import { kPageFace, writeManifest } from './manifest.mjs';
import { loadNodeCore } from './nodeCore.mjs';
import { galleryExamples, kFirstVisitExample } from './texts.mjs';

const web = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const root = resolve(web, '..');
const [coreDir, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!coreDir || !outDir) {
  console.error('usage: node tools/bundle.mjs CORE_DIR OUT_DIR');
  process.exit(2);
}

const core = await loadNodeCore(coreDir);
// Each example's file as it is, base64: it opens through the file rules as a file would.
const examples = galleryExamples(root).map(({ name }) => ({
  name,
  file: readFileSync(join(root, 'examples', `${name}.txt`)).toString('base64'),
}));
const firstExample = examples.find(({ name }) => name === kFirstVisitExample);
const texts = {
  ...core.texts(),
  examples,
  // The text the examples menu opens the first visit's example as, ready before the page's own
  // core loads, so that the first pass can draw it.
  firstVisitText: core.fileToText(Buffer.from(firstExample.file, 'base64')),
};

// Puts each value in place of its {{NAME}} in `template`; a name without a value is an error.
function fillIn(template, values) {
  return template.replace(/\{\{(\w+)\}\}/g, (_, name) => {
    if (!(name in values)) throw new Error(`index.html: nothing to put in place of {{${name}}}`);
    return values[name];
  });
}

// `import texts from 'konturin:texts'` in the page's sources.
const textsPlugin = {
  name: 'konturin-texts',
  setup(build) {
    build.onResolve({ filter: /^konturin:texts$/ }, () => ({ path: 'texts', namespace: 'kt' }));
    build.onLoad({ filter: /.*/, namespace: 'kt' }, () => ({
      contents: JSON.stringify(texts),
      loader: 'json',
    }));
  },
};

rmSync(outDir, { recursive: true, force: true });
mkdirSync(outDir, { recursive: true });

const common = { bundle: true, minify: true, target: 'chrome100', legalComments: 'none',
                 plugins: [textsPlugin], logLevel: 'warning' };
// The editor in a chunk of its own, which loads while the first pass runs.
await esbuild.build({ ...common, entryPoints: { app: join(web, 'page/src/main.js') }, format: 'esm',
                      splitting: true, outdir: outDir, chunkNames: '[name]-[hash]' });
// The worker: the core's loader, then the worker's own code, in one file.
const worker = await esbuild.build({ ...common, entryPoints: [join(web, 'page/src/passWorker.js')],
                                     format: 'iife', write: false });
writeFileSync(join(outDir, 'pass-worker.js'),
              `${readFileSync(join(coreDir, 'konturin-core.js'), 'utf8')}\n${worker.outputFiles[0].text}`);

// The zoom slider's range, from the core: its ends and a tick at every step.
const ticks = [];
for (let zoom = texts.zoom.min; zoom <= texts.zoom.max; ++zoom) {
  ticks.push(`<option value="${zoom}"></option>`);
}
writeFileSync(join(outDir, 'index.html'), fillIn(readFileSync(join(web, 'page/index.html'), 'utf8'), {
  ZOOM_MIN: String(texts.zoom.min),
  ZOOM_MAX: String(texts.zoom.max),
  ZOOM_TICKS: ticks.join(''),
  THEME_COLOR: kPageFace,
}));
copyFileSync(join(web, 'page/style.css'), join(outDir, 'style.css'));
for (const file of ['konturin-core.js', 'konturin-core.wasm']) {
  copyFileSync(join(coreDir, file), join(outDir, file));
}
writeManifest(join(root, 'src/app/resources/icons/konturin.svg'), outDir);

// The service worker last, named after everything else, so that any change of a file makes a
// new cache.
const files = readdirSync(outDir).sort();
const hash = createHash('sha256');
for (const file of files) hash.update(file).update(readFileSync(join(outDir, file)));
await esbuild.build({
  ...common,
  entryPoints: [join(web, 'page/src/offline.js')],
  format: 'iife',
  outfile: join(outDir, 'offline.js'),
  define: {
    KONTURIN_CACHE: JSON.stringify(`konturin-${hash.digest('hex').slice(0, 16)}`),
    KONTURIN_FILES: JSON.stringify(['./', ...files]),
  },
});
