// Puts the page together in one folder that any static web server can serve: the bundled
// scripts, the WebAssembly core, the examples and the page itself. Nothing is fetched from
// anywhere else when the page runs.
//   node tools/bundle.mjs CORE_DIR OUT_DIR
import { copyFileSync, mkdirSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

import { fileMessages, galleryExamples, helpCard } from './texts.mjs';

const web = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const root = resolve(web, '..');
const [coreDir, outDir] = process.argv.slice(2).map((p) => resolve(p));
if (!coreDir || !outDir) {
  console.error('usage: node tools/bundle.mjs CORE_DIR OUT_DIR');
  process.exit(2);
}

const examples = galleryExamples(root);
const texts = {
  helpCard: helpCard(root),
  ...fileMessages(root),
  examples: examples.map((e) => e.name),
};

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
mkdirSync(join(outDir, 'examples'), { recursive: true });

const common = { bundle: true, minify: true, target: 'chrome100', legalComments: 'none',
                 plugins: [textsPlugin], logLevel: 'warning' };
await esbuild.build({ ...common, entryPoints: [join(web, 'page/src/main.js')], format: 'esm',
                      outfile: join(outDir, 'app.js') });
await esbuild.build({ ...common, entryPoints: [join(web, 'page/src/passWorker.js')],
                      format: 'iife', outfile: join(outDir, 'pass-worker.js') });

for (const file of ['index.html', 'style.css']) copyFileSync(join(web, 'page', file), join(outDir, file));
for (const file of ['konturin-core.js', 'konturin-core.wasm']) {
  copyFileSync(join(coreDir, file), join(outDir, file));
}
copyFileSync(join(root, 'src/app/resources/icons/konturin.svg'), join(outDir, 'konturin.svg'));
for (const { name } of examples) {
  copyFileSync(join(root, 'examples', `${name}.txt`), join(outDir, 'examples', `${name}.txt`));
}
