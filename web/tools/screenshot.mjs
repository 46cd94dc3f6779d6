// Takes the README's picture of the page: the house example in Debian's headless Chromium.
//   node tools/screenshot.mjs OUTPUT.png   (after scripts/web.sh)
import { launchBrowser, openPage, passCount, startServer, waitForPicture } from '../tests/harness.mjs';

const output = process.argv[2];
if (!output) {
  console.error('usage: node tools/screenshot.mjs OUTPUT.png');
  process.exit(2);
}
const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 1024, height: 640 });
  await page.goto(server.url);
  await page.waitForFunction(() => document.documentElement.dataset.pass === 'drawn');
  const before = await passCount(page);
  await page.locator('#examples').selectOption('house');
  await waitForPicture(page, before);
  await page.locator('.cm-content').click();
  await page.keyboard.press('Control+End');
  await page.mouse.move(760, 300);
  await page.screenshot({ path: output });
} finally {
  await browser.close();
  await server.close();
}
