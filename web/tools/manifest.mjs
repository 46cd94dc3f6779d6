// What makes the page installable as an app: its web app manifest and the icons it names,
// drawn from the program's SVG icon by Debian's rsvg-convert (librsvg2-bin).
import { spawnSync } from 'node:child_process';
import { copyFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

// The page's face (the body's background in style.css): the app's title bar and splash.
export const kPageFace = '#efefef';
export const kManifestFile = 'manifest.webmanifest';
// The sizes installers ask for: 192 for the launcher, 512 for the splash and the stores.
const kIconSizes = [192, 512];
const kSvgIcon = 'konturin.svg';

function pngIconName(size) {
  return `konturin-${size}.png`;
}

function drawPng(svg, size, out) {
  const run = spawnSync('rsvg-convert', ['--width', String(size), '--height', String(size),
                                         '--format', 'png', '--output', out, svg],
                        { encoding: 'utf8' });
  if (run.error?.code === 'ENOENT') {
    throw new Error('rsvg-convert is missing: scripts/web.sh installs it (librsvg2-bin)');
  }
  if (run.status !== 0) throw new Error(`rsvg-convert: ${run.stderr || run.error}`);
}

// Every address is relative, so the site works from whatever folder serves it. A .txt script
// opened with the installed app comes to its open window, as Open would bring it.
function manifest() {
  return {
    name: 'Контурин',
    short_name: 'Контурин',
    description: 'Рисунки по тексту скрипта, одна команда в строке',
    lang: 'ru',
    dir: 'ltr',
    start_url: './',
    scope: './',
    display: 'standalone',
    theme_color: kPageFace,
    background_color: kPageFace,
    icons: [
      ...kIconSizes.map((size) => ({ src: pngIconName(size), sizes: `${size}x${size}`,
                                     type: 'image/png' })),
      { src: kSvgIcon, sizes: 'any', type: 'image/svg+xml' },
    ],
    file_handlers: [{ action: './', accept: { 'text/plain': ['.txt'] } }],
    launch_handler: { client_mode: 'focus-existing' },
  };
}

// Writes the manifest and its icons into `outDir`.
export function writeManifest(svg, outDir) {
  copyFileSync(svg, join(outDir, kSvgIcon));
  for (const size of kIconSizes) drawPng(svg, size, join(outDir, pngIconName(size)));
  writeFileSync(join(outDir, kManifestFile), `${JSON.stringify(manifest(), null, 2)}\n`);
}
