// Phones and tablets for the browser tests, in Chromium's device emulation: the screen's size
// and pixel ratio, a mobile viewport with touch, and fingers moved through the DevTools
// protocol's Input.dispatchTouchEvent.
import { openEmptyTab, waitUntil } from './harness.mjs';

export const kPhone = { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3 };
export const kTablet = { name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2 };

// The reason the tests that need them give in a browser without device emulation.
export const kEmulationOnly = 'device emulation and synthetic touches are Chromium\'s';

// Shows the page as `device` shows it, or as a desktop window { width, height }.
export function emulate(page, { width, height, deviceScaleFactor = 1 }, mobile = true) {
  return page.setViewport({ width, height, deviceScaleFactor, isMobile: mobile, hasTouch: mobile });
}

// Opens the page on `device` in a fresh tab, with nothing stored in the browser.
export async function openOnDevice(browser, url, device) {
  const page = await openEmptyTab(browser, url, { prepare: (p) => emulate(p, device) });
  await waitUntil(page, () => document.documentElement.dataset.pass === 'drawn');
  return { page, session: await page.createCDPSession() };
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
