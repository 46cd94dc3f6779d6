// What the page takes in when it is bundled: the texts it shares with the desktop program,
// asked of the core itself through its C API (web/core/TextsJson.h), and the gallery's list of
// examples.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { loadNodeCore } from './nodeCore.mjs';

export async function sharedTexts(coreDir) {
  return (await loadNodeCore(coreDir)).texts();
}

// [{ name, zoom }] of examples/gallery.list, in its order.
export function galleryExamples(root) {
  const list = readFileSync(join(root, 'examples/gallery.list'), 'utf8');
  return list
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [name, ...options] = line.split(/\s+/);
      const zoomAt = options.indexOf('--zoom');
      return { name, zoom: zoomAt < 0 ? 1 : Number(options[zoomAt + 1]) };
    });
}
