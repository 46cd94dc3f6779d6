// Phones and tablets for the browser tests, in Chromium's device emulation through the DevTools
// protocol: the screen's size and pixel ratio, a mobile viewport, touch, and fingers moved by
// Input.dispatchTouchEvent.
import { kDatabase } from '../page/src/documentStore.js';
import { pageReady } from './harness.mjs';

export const kPhone = { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3 };
export const kTablet = { name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2 };

export function cdpSession(page) {
  return page.context().newCDPSession(page);
}

// Opens the page on `device` in a fresh tab, with nothing stored in the browser.
export async function openOnDevice(browser, url, device) {
  const page = await browser.context.newPage();
  const session = await cdpSession(page);
  await session.send('Emulation.setDeviceMetricsOverride', {
    width: device.width, height: device.height, deviceScaleFactor: device.deviceScaleFactor,
    mobile: true,
  });
  await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(url);
  await page.evaluate((database) => {
    localStorage.clear();
    sessionStorage.clear();
    return new Promise((done) => {
      const request = indexedDB.deleteDatabase(database);
      request.onsuccess = done;
      request.onerror = done;
    });
  }, kDatabase);
  await page.reload();
  await pageReady(page);
  await page.waitForFunction(() => document.documentElement.dataset.pass === 'drawn');
  return { page, session };
}

// Fingers on the screen: `points` is [[x, y], ...] in CSS pixels, one per finger.
export function touch(session, type, points = []) {
  return session.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
}

// Two fingers about `centre` from `from` CSS pixels apart to `to`, in `steps` moves.
export async function pinch(session, [cx, cy], from, to, steps = 8) {
  const fingers = (spread) => [[cx - spread / 2, cy], [cx + spread / 2, cy]];
  await touch(session, 'touchStart', fingers(from));
  for (let step = 1; step <= steps; ++step) {
    await touch(session, 'touchMove', fingers(from + ((to - from) * step) / steps));
  }
  await touch(session, 'touchEnd');
}
