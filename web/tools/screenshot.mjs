// Takes the README's pictures of the page in Debian's headless Chromium: the house example, with
// --phone the same on a phone's screen with a finger on the surface, or with --lesson a
// learner's house half done against the example's outlines as its target, with the grid and
// the differences, or with --hint the house with a comma left out of its sun, the faulty line's
// hint under it.
//   node tools/screenshot.mjs OUTPUT.png [--lesson | --phone | --hint]   (after scripts/web.sh)
import { readFileSync } from 'node:fs';

import {
  chooseFiles, launchBrowser, locate, passCount, press, replaceText, startServer, waitForPicture,
  waitUntil,
} from '../tests/harness.mjs';

const [output, option] = process.argv.slice(2);
if (!output || (option !== undefined && !['--lesson', '--phone', '--hint'].includes(option))) {
  console.error('usage: node tools/screenshot.mjs OUTPUT.png [--lesson | --phone | --hint]');
  process.exit(2);
}
// A phone held upright, at three device pixels per CSS pixel: the sheet across its width, two
// device pixels to a picture pixel.
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const house = readFileSync(new URL('../../examples/house.txt', import.meta.url), 'utf8');
const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewport(option === '--phone' ? kPhone : { width: 1024, height: 640 });
  await page.goto(server.url);
  await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn');
  const before = await passCount(page);
  await locate(page, '#examples').selectOption('house');
  await waitForPicture(page, before);
  if (option === '--lesson') {
    // The target is the house's outlines; the learner has the walls and the roof, one window
    // a little too far left, and no door yet.
    const outlines = house.split(/\r?\n/).slice(0, 18);
    const target = outlines.join('\n');
    const begun = [...outlines.slice(0, 9), 'Прямоугольник 175, 250, 225, 300',
                   'Линия 200, 250, 200, 300', 'Линия 175, 275, 225, 275'].join('\n');
    await chooseFiles(page, () => locate(page, '#command-target').click(),
                      [{ name: 'house.txt', buffer: Buffer.from(target) }]);
    await waitUntil(page, () => document.documentElement.dataset.target === 'script');
    await replaceText(page, begun);
    await locate(page, '#command-differences').click();
    await locate(page, '#command-grid').click();
    await waitUntil(page, () => document.documentElement.dataset.view === 'drawn');
    await page.mouse.move(580, 370);
  } else if (option === '--hint') {
    // The sun's circle lost its second comma; the cursor two lines below it, so the hint shows
    // at once and the editor has scrolled to show it.
    const lines = house.split(/\r?\n/);
    const sun = lines.indexOf('Окружность 470, 70, 30');
    lines[sun] = 'Окружность 470, 70 30';
    await replaceText(page, lines.join('\n'));
    await press(page, 'Control+Home');
    for (let i = 0; i < sun + 2; ++i) await press(page, 'ArrowDown');
    await waitUntil(page, () => document.querySelector('.kt-fault-hint') !== null);
  } else if (option === '--phone') {
    // A finger on the roof: the label shows its point while it stays.
    const box = await locate(page, '#surface').boundingBox();
    await page.touchscreen.touchStart(box.x + 135, box.y + 120);
    await waitUntil(page, () => document.getElementById('coordinates').textContent !== '');
  } else {
    await locate(page, '.cm-content').click();
    await press(page, 'Control+End');
    await page.mouse.move(760, 300);
  }
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}
