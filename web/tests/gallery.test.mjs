// Every example of the gallery, opened from the page's examples menu at its zoom, draws exactly
// the pixels of its picture in examples/.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { join } from 'node:path';

import {
  locate, message, openPage, passCount, readSurface, repoRoot, sharedBrowser, waitForPicture,
} from './harness.mjs';
import { pictureDifference, readPng } from './png.mjs';
import { galleryExamples } from '../tools/texts.mjs';

const shared = sharedBrowser();

for (const { name, zoom } of galleryExamples(repoRoot)) {
  test(`${name} at zoom ${zoom} draws examples/${name}.png`, async () => {
    const expected = readPng(join(repoRoot, 'examples', `${name}.png`));
    const page = await openPage(shared.browser, shared.server.url,
                                { width: expected.width, height: expected.height });
    let count = await passCount(page);
    await locate(page, '#examples').selectOption(name);
    await waitForPicture(page, count);
    if (zoom !== 1) {
      count = await passCount(page);
      await locate(page, '#zoom').fill(String(zoom));
      await waitForPicture(page, count);
    }
    assert.equal(await locate(page, '#message').textContent(), '');
    assert.equal(pictureDifference(await readSurface(page), expected), null);
    await page.close();
  });
}
