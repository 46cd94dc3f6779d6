// A script by link: its file's bytes, compressed (deflate) and in base64url, in the page
// address's fragment, which the browser never sends to a server: `#s=…`, a target script
// beside it for an assignment, `&t=…`, and the sheet's size where it is not the default,
// `&w=818x683`; or a task file for a learner, `#task=…`, its bytes as they are (a PNG is
// compressed already). What a link brings is only ever text for the editor, a size, or a task.

// The longest fragment a link carries. Browsers take far longer addresses, but the mail and
// chat programs such a link travels through, and the address bar's copy and paste, cut or
// refuse long ones well before 64 KB; 32 KB of fragment holds a script of a few hundred
// lines, and more where it repeats itself.
export const kMaxFragment = 32 * 1024;
// The most text a link's fragment may unpack to: a crafted link of a few kilobytes could
// otherwise unpack to gigabytes.
export const kMaxUnpacked = 1024 * 1024;

import { parseSheetSize, sheetSizeText } from './sheet.js';

export class LinkError extends Error {}

const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new LinkError('ссылка повреждена');
  let binary;
  try {
    binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  } catch {
    throw new LinkError('ссылка повреждена');
  }
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function readAll(stream, limit) {
  const chunks = [];
  let size = 0;
  const reader = stream.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > limit) {
      await reader.cancel().catch(() => {});
      throw new LinkError(`скрипт в ней длиннее ${limit / 1024} КБ`);
    }
    chunks.push(value);
  }
  const all = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    all.set(chunk, at);
    at += chunk.length;
  }
  return all;
}

async function pack(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return toBase64Url(await readAll(stream, Infinity));
}

async function unpack(text) {
  const stream = new Blob([fromBase64Url(text)]).stream()
    .pipeThrough(new DecompressionStream('deflate-raw'));
  let bytes;
  try {
    bytes = await readAll(stream, kMaxUnpacked);
  } catch (error) {
    if (error instanceof LinkError) throw error;
    throw new LinkError('ссылка повреждена');
  }
  try {
    strictUtf8.decode(bytes);
  } catch {
    throw new LinkError('ссылка повреждена');
  }
  return bytes;
}

// The fragment (without '#') for a script's file bytes and, for an assignment, a target's;
// `sheet`, a size other than the default one.
export async function linkFragment(script, target = null, sheet = null) {
  let fragment = `s=${await pack(script)}`;
  if (target) fragment += `&t=${await pack(target)}`;
  if (sheet) fragment += `&w=${sheetSizeText(sheet)}`;
  if (fragment.length > kMaxFragment) {
    throw new LinkError(`сжатый скрипт длиннее ${kMaxFragment / 1024} КБ, которые вмещает ссылка`);
  }
  return fragment;
}

// The fragment (without '#') for a task file's bytes.
export function taskFragment(task) {
  const fragment = `task=${toBase64Url(task)}`;
  if (fragment.length > kMaxFragment) {
    throw new LinkError(`задание длиннее ${kMaxFragment / 1024} КБ, которые вмещает ссылка`);
  }
  return fragment;
}

// What an address's fragment (location.hash) brings: null when it has none; { task } for a task,
// its file's bytes; { script, target, sheet }: file bytes (target null when it brings none) and
// the sheet's { width, height } (null: the default); a LinkError when it is damaged or not one
// of this page's links.
export async function readLinkFragment(hash) {
  const fragment = hash.replace(/^#/, '');
  if (fragment === '') return null;
  if (fragment.length > kMaxFragment) throw new LinkError('ссылка слишком длинная');
  const fields = new URLSearchParams(fragment);
  if (fields.has('task')) {
    if ([...fields.keys()].length !== 1) throw new LinkError('ссылка повреждена');
    return { task: fromBase64Url(fields.get('task')) };
  }
  const script = fields.get('s');
  if (script === null || [...fields.keys()].some((key) => !['s', 't', 'w'].includes(key))) {
    throw new LinkError('в ней нет скрипта Контурина');
  }
  const target = fields.get('t');
  const sheetText = fields.get('w');
  const sheet = sheetText === null ? null : parseSheetSize(sheetText);
  if (sheetText !== null && !sheet) throw new LinkError('ссылка повреждена');
  return { script: await unpack(script), target: target === null ? null : await unpack(target),
           sheet };
}
