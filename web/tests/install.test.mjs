// The page as an installed app: its manifest and icons, kept by the service worker, Chromium's
// installability check, and a file the app is launched with, opened as Open opens one.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  button, chromiumOnly, editorText, locate, openPage, passCount, press, repoRoot, sharedBrowser,
  typeKeys, waitForPicture, waitForPrivateFileText, waitUntil,
} from './harness.mjs';

const shared = sharedBrowser();

function manifestUrl(page) {
  return page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
}

async function fetchOk(url) {
  const response = await fetch(url);
  assert.equal(response.status, 200, url);
  return response;
}

// The width and height a PNG's header gives; fails on anything that is not a PNG.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.equal(bytes.subarray(12, 16).toString('latin1'), 'IHDR');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('the manifest makes a standalone app of the page, relative to its folder', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const response = await fetchOk(await manifestUrl(page));
  assert.equal(response.headers.get('content-type'), 'application/manifest+json');
  const manifest = await response.json();
  assert.equal(manifest.name, 'Контурин');
  assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  assert.equal(manifest.scope, './');
  assert.deepEqual(manifest.file_handlers,
                   [{ action: './', accept: { 'text/plain': ['.txt'] } }]);
  // A file launched with the app comes to its open window, to be asked about unsaved changes.
  assert.equal(manifest.launch_handler?.client_mode, 'focus-existing');
  // The app's colours are the page's own, and the theme-color the page names.
  const shown = await page.evaluate(() => ({
    meta: document.querySelector('meta[name="theme-color"]').content,
    face: getComputedStyle(document.body).backgroundColor,
  }));
  const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
  assert.equal(manifest.theme_color, shown.meta);
  assert.equal(rgb(manifest.theme_color), shown.face);
  assert.equal(rgb(manifest.background_color), shown.face);
  await page.close();
});

test('each icon of the manifest loads: PNGs of 192 and 512 pixels, and the program\'s SVG', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const url = await manifestUrl(page);
  const { icons } = await (await fetchOk(url)).json();
  const sizes = [];
  for (const icon of icons) {
    const response = await fetchOk(new URL(icon.src, url));
    assert.equal(response.headers.get('content-type').split(';')[0], icon.type, icon.src);
    const bytes = Buffer.from(await response.arrayBuffer());
    if (icon.type === 'image/png') {
      assert.equal(pngSize(bytes), icon.sizes, icon.src);
    } else {
      assert.equal(icon.sizes, 'any');
      assert.deepEqual(bytes, readFileSync(join(repoRoot, 'src/app/resources/icons/konturin.svg')));
    }
    sizes.push(icon.sizes);
  }
  assert.deepEqual(sizes.sort(), ['192x192', '512x512', 'any']);
  await page.close();
});

test('the service worker keeps the manifest and its icons for visits without a network', async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const url = await manifestUrl(page);
  const { icons } = await (await fetchOk(url)).json();
  const wanted = [url, ...icons.map((icon) => new URL(icon.src, url).href)];
  const missing = await page.evaluate(async (urls) => {
    await navigator.serviceWorker.ready;
    const kept = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) kept.push(request.url);
    }
    return urls.filter((u) => !kept.includes(u));
  }, wanted);
  assert.deepEqual(missing, []);
  await page.close();
});

const kInstallabilityOnlyInChromium =
  'the installability check is a call of Chromium\'s DevTools protocol';

test('Chromium finds the page installable', chromiumOnly(kInstallabilityOnlyInChromium), async () => {
  const page = await openPage(shared.browser, shared.server.url);
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { errors } = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  await session.detach();
  await page.close();
});

// A page whose launch queue the test holds: `window.konturinLaunch(params)` hands the page's
// consumer what a launch would.
async function launchablePage(options) {
  const page = await openPage(shared.browser, shared.server.url, {
    ...options,
    beforeLoad: () => {
      Object.defineProperty(window, 'launchQueue', {
        configurable: true,
        value: { setConsumer(consumer) { window.konturinLaunch = consumer; } },
      });
    },
  });
  await waitUntil(page, () => typeof window.konturinLaunch === 'function');
  return page;
}

// Launches the page with a file of the origin's private file system holding `bytes`.
function launch(page, name, bytes) {
  return page.evaluate(async ({ fileName, content }) => {
    const root = await navigator.storage.getDirectory();
    const handle = await root.getFileHandle(fileName, { create: true });
    const writable = await handle.createWritable();
    await writable.write(new Uint8Array(content));
    await writable.close();
    window.konturinLaunch({ files: [handle] });
  }, { fileName: name, content: [...bytes] });
}

test('a file the app is launched with opens in place of the first visit\'s example, and Save writes back to it', async () => {
  const page = await launchablePage({ firstVisit: true });
  let before = await passCount(page);
  await launch(page, 'круг.txt', Buffer.from('Окружность 100, 100, 50\n'));
  await waitForPicture(page, before);
  assert.equal(await locate(page, 'dialog').count(), 0);
  assert.equal(await editorText(page), 'Окружность 100, 100, 50\n');
  assert.equal(await page.title(), 'круг.txt - Контурин');
  assert.equal(await page.evaluate(() => document.getElementById('first-visit-hint').hidden), true);

  await locate(page, '.cm-content').focus();
  before = await passCount(page);
  await press(page, 'Control+End');
  await typeKeys(page, 'Линия к 1, 2');
  await waitForPicture(page, before);
  assert.equal(await editorText(page), 'Окружность 100, 100, 50\nЛиния к 1, 2');
  await press(page, 'Control+S');
  // Written back into the launched file, in the desktop program's format.
  await waitForPrivateFileText(page, 'круг.txt', 'Окружность 100, 100, 50\r\nЛиния к 1, 2\r\n');
  assert.equal(await page.title(), 'круг.txt - Контурин');
  await page.close();
});

// What each answer to the question about unsaved changes leaves in the editor.
const answers = [
  { answer: 'Отмена', opens: false },
  { answer: 'Нет', opens: true },
];

for (const { answer, opens } of answers) {
  test(`a launch over unsaved changes asks first, as Open does: ${answer}`, async () => {
    const page = await launchablePage();
    let before = await passCount(page);
    await typeKeys(page, 'Линия 1, 2, 3, 4');
    await waitForPicture(page, before);
    await launch(page, 'круг.txt', Buffer.from('Окружность 100, 100, 50\r\n'));
    const question = locate(page, 'dialog.kt-dialog', { hasText: 'Сохранить изменения?' });
    assert.deepEqual(await question.locator('button').allTextContents(), ['Да', 'Нет', 'Отмена']);
    before = await passCount(page);
    await button(question, answer).click();
    if (opens) await waitForPicture(page, before);
    await waitUntil(page, () => !document.querySelector('dialog'));
    assert.equal(await editorText(page), opens ? 'Окружность 100, 100, 50\n' : 'Линия 1, 2, 3, 4');
    assert.equal(await page.title(), opens ? 'круг.txt - Контурин' : 'Контурин');
    await page.close();
  });
}
