// Every example of the gallery, opened from the page's examples menu at its zoom, draws exactly
// the pixels of its picture in examples/.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { join } from 'node:path';

import { launchBrowser, openPage, passCount, readSurface, repoRoot, startServer,
         waitForPicture } from './harness.mjs';
import { pictureDifference, readPng } from './png.mjs';
import { galleryExamples } from '../tools/texts.mjs';

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

for (const { name, zoom } of galleryExamples(repoRoot)) {
  test(`${name} at zoom ${zoom} draws examples/${name}.png`, async () => {
    const expected = readPng(join(repoRoot, 'examples', `${name}.png`));
    const page = await openPage(browser, server.url,
                                { width: expected.width, height: expected.height });
    let count = await passCount(page);
    await page.locator('#examples').selectOption(name);
    await waitForPicture(page, count);
    if (zoom !== 1) {
      count = await passCount(page);
      await page.locator('#zoom').fill(String(zoom));
      await waitForPicture(page, count);
    }
    assert.equal(await page.locator('#message').textContent(), '');
    assert.equal(pictureDifference(await readSurface(page), expected), null);
    await page.close();
  });
}
