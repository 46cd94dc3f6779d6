// The page's WebAssembly core loaded in Node.js, wrapped as the page wraps it (page/src/core.js):
// for the bundler, which asks it for the shared texts, and for the tests of the editor's rules.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

import { Core } from '../page/src/core.js';

// `coreDir` holds konturin-core.js and konturin-core.wasm (build/web/web/core, or the site).
export async function loadNodeCore(coreDir) {
  const factory = createRequire(import.meta.url)(resolve(join(coreDir, 'konturin-core.js')));
  // Handed over as bytes: the loader would fetch() a path, which Node's fetch does not take.
  return new Core(await factory({ wasmBinary: readFileSync(join(coreDir, 'konturin-core.wasm')) }));
}
