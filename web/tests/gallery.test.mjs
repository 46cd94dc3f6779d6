// Every example of the gallery, opened from the page's examples menu at its zoom, draws exactly
// the pixels of its picture in examples/: the desktop window's first view, which on the page is
// the top-left corner of a zoomed sheet.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { join } from 'node:path';

import {
  locate, message, openPage, passCount, readSurface, repoRoot, sharedBrowser, waitForPicture,
} from './harness.mjs';
import { cropPicture, pictureDifference, readPng } from './png.mjs';
import { galleryExamples } from '../tools/texts.mjs';

const shared = sharedBrowser();

for (const { name, zoom } of galleryExamples(repoRoot)) {
  test(`${name} at zoom ${zoom} draws examples/${name}.png`, async () => {
    const expected = readPng(join(repoRoot, 'examples', `${name}.png`));
    const page = await openPage(shared.browser, shared.server.url);
    let count = await passCount(page);
    await locate(page, '#examples').selectOption(name);
    await waitForPicture(page, count);
    if (zoom !== 1) {
      count = await passCount(page);
      await locate(page, '#zoom').fill(String(zoom));
      await waitForPicture(page, count);
    }
    assert.equal(await locate(page, '#message').textContent(), '');
    const picture = await readSurface(page);
    assert.deepEqual([picture.width, picture.height], [expected.width * zoom, expected.height * zoom]);
    assert.equal(pictureDifference(cropPicture(picture, expected.width, expected.height), expected),
                 null);
    await page.close();
  });
}
