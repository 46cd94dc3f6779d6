// The texts the page shares with the desktop program, read from the desktop program's own
// sources at build time, so that the two cannot drift apart: the help card, the file messages
// and the examples of the gallery.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

// The C++ string literals between `start` and the `end` that follows it.
function literalsBetween(source, start, end, file) {
  const from = source.indexOf(start);
  const to = from < 0 ? -1 : source.indexOf(end, from + start.length);
  if (from < 0 || to < 0) throw new Error(`${file}: cannot find ${JSON.stringify(start)}`);
  return [...source.slice(from + start.length, to).matchAll(/"((?:[^"\\]|\\.)*)"/g)].map(
    (m) => JSON.parse(`"${m[1]}"`),
  );
}

export function helpCard(root) {
  const file = join(root, 'src/app/window/uhelp.cpp');
  const lines = literalsBetween(readFileSync(file, 'utf8'), 'const QStringList lines = {', '};', file);
  if (lines.length === 0) throw new Error(`${file}: the help card has no lines`);
  return lines.join('\n');
}

function messagePrefix(source, name, file) {
  const [prefix] = literalsBetween(source, `inline QString ${name}(`, ';', file);
  if (!prefix) throw new Error(`${file}: no text for ${name}`);
  return prefix;
}

export function fileMessages(root) {
  const file = join(root, 'src/app/window/FileMessages.h');
  const source = readFileSync(file, 'utf8');
  return {
    readFailed: messagePrefix(source, 'ReadFailedText', file),
    writeFailed: messagePrefix(source, 'WriteFailedText', file),
  };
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
