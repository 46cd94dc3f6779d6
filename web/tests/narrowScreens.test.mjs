// The page on a phone and a tablet held upright, in Chromium's device emulation: it fits the
// width, the surface stands above an editor that shows a whole line, every command of the tool
// bar is in the menu and runs from it, by touch and by keys; two fingers pinch the zoom and a
// long press types the coordinates as a double-click does.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  chromiumOnly, doubleClick, editorText, installClock, locate, passCount, press, readSurface,
  renderNatively, replaceText, sharedBrowser, waitForPicture, waitUntil,
} from './harness.mjs';
import { pictureDifference } from './png.mjs';
import {
  emulate, kEmulationOnly, kPhone, kTablet, openOnDevice, pinch, touch,
} from './touchDevices.mjs';

const shared = sharedBrowser();
const kSmallPhone = { name: 'small phone', width: 320, height: 568, deviceScaleFactor: 2 };

// Every command of the tool bar, by its button's id.
const kCommands = ['new', 'open', 'save', 'save-as', 'save-picture', 'redraw', 'help', 'about',
  'show-line', 'step', 'previous-line', 'next-line', 'play', 'grid', 'target', 'drop-target',
  'differences', 'save-task', 'task-link', 'print-task', 'share', 'print'].map((id) => `command-${id}`);

// What the layout gives the page's parts, in CSS pixels; `lineCharacters`: how many characters
// of a line the editor shows.
function measureLayout(page) {
  return page.evaluate(() => {
    const box = (selector) => {
      const rect = document.querySelector(selector).getBoundingClientRect();
      const { top, bottom, width, height } = rect;
      return { top, bottom, width, height };
    };
    const scroller = document.querySelector('.cm-scroller');
    const probe = document.createElement('span');
    probe.style.position = 'absolute';
    probe.textContent = 'Ш'.repeat(40);
    scroller.append(probe);
    const character = probe.getBoundingClientRect().width / 40;
    probe.remove();
    const gutters = document.querySelector('.cm-gutters').getBoundingClientRect().width;
    return {
      scrollWidth: document.documentElement.scrollWidth,
      innerWidth,
      pane: box('.kt-pane'),
      editor: box('#editor'),
      lineCharacters: Math.floor((scroller.clientWidth - gutters) / character),
      canvas: [document.getElementById('surface').width, devicePixelRatio,
               document.getElementById('surface').getBoundingClientRect().width],
    };
  });
}

for (const device of [kPhone, kTablet, kSmallPhone]) {
  test(`on a ${device.name} the page fits the width, the surface above a wide editor`,
       chromiumOnly(kEmulationOnly), async () => {
    const { page } = await openOnDevice(shared.browser, shared.server.url, device);
    const layout = await measureLayout(page);
    assert.ok(layout.scrollWidth <= layout.innerWidth, JSON.stringify(layout));
    assert.equal(layout.innerWidth, device.width);
    assert.ok(layout.pane.bottom <= layout.editor.top, JSON.stringify(layout));
    assert.equal(layout.pane.width, device.width);
    assert.equal(layout.editor.width, device.width);
    assert.ok(layout.pane.height >= 150 && layout.editor.height >= 150, JSON.stringify(layout));
    assert.ok(layout.lineCharacters >= 30, `${layout.lineCharacters} characters of a line`);
    // The sheet across the width, at the most whole device pixels a picture pixel that fit it.
    const [pixels, ratio, shown] = layout.canvas;
    const scale = Math.max(1, Math.floor((layout.pane.width * ratio) / pixels));
    assert.equal(pixels, 543);
    assert.equal(shown, (pixels * scale) / ratio, JSON.stringify(layout));
    // The menu open does not widen the page either.
    await locate(page, '#commands-menu').click();
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
    await page.close();
  });
}

test('on a phone every command is an item of the menu, within the screen, and runs from it',
     chromiumOnly(kEmulationOnly), async () => {
  const { page } = await openOnDevice(shared.browser, shared.server.url, kPhone);
  const menuButton = locate(page, '#commands-menu');
  for (const id of kCommands) assert.equal(await locate(page, `#${id}`).isVisible(), false, id);
  assert.equal(await menuButton.getAttribute('aria-expanded'), 'false');
  // The examples stay in the bar beside the menu button.
  assert.equal(await locate(page, '#examples').isVisible(), true);

  await menuButton.click();
  assert.equal(await menuButton.getAttribute('aria-expanded'), 'true');
  assert.equal(await locate(page, '#commands').getAttribute('role'), 'menu');
  for (const id of kCommands) {
    const item = locate(page, `#${id}`);
    const box = await item.boundingBox();
    assert.ok(box && box.x >= 0 && box.x + box.width <= kPhone.width, id);
    const toggle = (await item.getAttribute('aria-pressed')) !== null;
    assert.equal(await item.getAttribute('role'), toggle ? 'menuitemcheckbox' : 'menuitem', id);
  }

  await locate(page, '#command-grid').click();
  assert.equal(await menuButton.getAttribute('aria-expanded'), 'false');
  assert.equal(await locate(page, '#command-grid').isVisible(), false);
  assert.equal(await locate(page, '#command-grid').getAttribute('aria-pressed'), 'true');
  assert.equal(await locate(page, '#command-grid').getAttribute('aria-checked'), 'true');

  await menuButton.click();
  await locate(page, '#command-help').click();
  assert.equal(await locate(page, 'dialog.kt-window h2').nth(0).textContent(), 'Справка×');
  const box = await locate(page, 'dialog.kt-window').boundingBox();
  assert.ok(box.x >= 0 && box.x + box.width <= kPhone.width, 'the help card fits the width');

  // An example from the bar is drawn as on a wide screen.
  const before = await passCount(page);
  await locate(page, '#examples').selectOption('house');
  await waitForPicture(page, before);
  assert.match(await editorText(page), /^\/\/ Домик/);
  await page.close();
});

test('the menu answers the keys a menu does',
     chromiumOnly(kEmulationOnly), async () => {
  const { page } = await openOnDevice(shared.browser, shared.server.url, kPhone);
  const focused = () => page.evaluate(() => document.activeElement.id);
  await locate(page, '#commands-menu').focus();
  // key, the element with the keyboard after it; the disabled items are passed over.
  const steps = [
    ['Enter', 'command-new'],
    ['ArrowDown', 'command-open'],
    ['ArrowUp', 'command-new'],
    ['ArrowUp', 'command-print'],
    ['ArrowDown', 'command-new'],
    ['End', 'command-print'],
    ['Home', 'command-new'],
    ['Escape', 'commands-menu'],
    ['ArrowUp', 'command-print'],
    ['Escape', 'commands-menu'],
    ['Space', 'command-new'],
  ];
  for (const [key, id] of steps) {
    await page.keyboard.press(key);
    assert.equal(await focused(), id, `after ${key}`);
  }
  for (let i = 0; i < 9; ++i) await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'command-step');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'command-grid');
  // Space runs the item; the menu closes and gives the keyboard back to its button.
  await page.keyboard.press('Space');
  assert.equal(await locate(page, '#command-grid').getAttribute('aria-pressed'), 'true');
  assert.equal(await locate(page, '#commands-menu').getAttribute('aria-expanded'), 'false');
  assert.equal(await focused(), 'commands-menu');
  await page.close();
});

test('widened to a desktop window, the bar holds its commands again, in their order',
     chromiumOnly(kEmulationOnly), async () => {
  const { page } = await openOnDevice(shared.browser, shared.server.url, kPhone);
  await emulate(page, { width: 1024, height: 700 }, false);
  await waitUntil(page, () => !document.getElementById('commands').hasAttribute('role'));
  assert.equal(await locate(page, '#commands-menu').isVisible(), false);
  assert.deepEqual(await page.evaluate(() => {
    const examples = document.getElementById('examples');
    const items = [...document.querySelectorAll('#commands button')];
    return [examples.previousElementSibling.id, examples.parentElement.id,
            items.filter((b) => b.hasAttribute('role') || b.hasAttribute('tabindex')).length];
  }), ['command-redraw', 'commands', 0]);
  for (const id of kCommands) assert.equal(await locate(page, `#${id}`).isVisible(), true, id);
  await page.close();
});

// The CSS pixel point of surface pixel (x, y) on a screen of `ratio` device pixels each.
// A whole CSS position inside surface pixel (x, y) where there is one: a mouse event's clientX
// and clientY are whole, and a picture pixel may be less than a CSS pixel wide.
async function surfacePoint(page, x, y) {
  const box = await locate(page, '#surface').boundingBox();
  const perPixel = box.width / (await page.evaluate(() => document.getElementById('surface').width));
  const inside = (start, v) => {
    const whole = Math.ceil(start + v * perPixel);
    return whole < start + (v + 1) * perPixel ? whole : start + (v + 0.5) * perPixel;
  };
  return [inside(box.x, x), inside(box.y, y)];
}

test('two fingers pinch the zoom along the slider, and the page itself does not zoom',
     chromiumOnly(kEmulationOnly), async () => {
  const { page, session } = await openOnDevice(shared.browser, shared.server.url, kPhone);
  const script = 'Окружность 30, 30, 20\nЛиния 0, 0, 60, 40';
  await replaceText(page, script);
  const box = await locate(page, '#surface').boundingBox();
  const centre = [box.x + box.width / 2, box.y + box.height / 2];
  // from, to: the fingers' distance; the zoom after
  const cases = [[60, 190, 4], [190, 110, 2], [40, 380, 10], [300, 60, 4], [380, 20, 1]];
  for (const [from, to, zoom] of cases) {
    const before = await passCount(page);
    await pinch(session, centre, from, to);
    await waitForPicture(page, before);
    assert.equal(await locate(page, '#zoom').inputValue(), String(zoom), `${from} to ${to}`);
    const surface = await readSurface(page);
    const native = renderNatively(script, { width: surface.width, height: surface.height, zoom });
    assert.equal(pictureDifference(surface, native.picture), null, `zoom ${zoom}`);
  }
  assert.equal(await page.evaluate(() => visualViewport.scale), 1);
  await page.close();
});

test('a finger shows its point, and a long press types it as a double-click does',
     chromiumOnly(kEmulationOnly), async () => {
  const { page, session } = await openOnDevice(shared.browser, shared.server.url, kPhone);
  await replaceText(page, 'Линия ');
  const at = await surfacePoint(page, 120, 90);
  await page.mouse.move(...at);
  const shown = await locate(page, '#coordinates').textContent();
  assert.equal(shown, 'X 120  Y 90');
  await page.mouse.move(1, 1);
  await doubleClick(page, ...at);
  const byDoubleClick = await editorText(page);
  assert.equal(byDoubleClick, 'Линия 120, 90');
  await press(page, 'Control+Z');
  assert.equal(await editorText(page), 'Линия ');

  // where the finger goes, how long it stays (on the test's clock, so that a slow machine cannot
  // make a tap a long press), how far it wanders first, what the editor has after. Each touch is
  // far from the one before: two quick taps in one place are a double tap.
  const clock = await installClock(page);
  const elsewhere = [await surfacePoint(page, 20, 20), await surfacePoint(page, 400, 20),
                     await surfacePoint(page, 20, 300)];
  const presses = [[elsewhere[0], 0, 0, 'Линия '], [elsewhere[1], 499, 0, 'Линия '],
                   [elsewhere[2], 700, 30, 'Линия '], [at, 500, 4, byDoubleClick]];
  for (const [point, hold, wander, text] of presses) {
    await touch(session, 'touchStart', [point]);
    if (point === at && hold) {
      assert.equal(await locate(page, '#coordinates').textContent(), shown);
    }
    if (wander) await touch(session, 'touchMove', [[point[0] + wander, point[1]]]);
    if (hold) await clock.runFor(hold);
    await touch(session, 'touchEnd');
    assert.equal(await editorText(page), text, `held ${hold} ms, moved ${wander} px`);
    assert.equal(await locate(page, '#coordinates').textContent(), '');
  }
  // As after a double-click, one undo takes back the insertion alone.
  await press(page, 'Control+Z');
  assert.equal(await editorText(page), 'Линия ');
  await page.close();
});
