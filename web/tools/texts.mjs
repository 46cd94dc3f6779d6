// What the page takes in when it is bundled besides the texts it shares with the desktop
// program, which it asks of the core itself (web/core/TextsJson.h): the gallery's list of
// examples.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

// The example a first visit to the page opens with, drawn: one of the gallery's.
export const kFirstVisitExample = 'house';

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
