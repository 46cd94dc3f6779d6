// Elements of a page found by CSS selectors, narrowed by their text or a button's name, and read
// or used the way the tests need in either browser. An action waits until exactly one element
// matches (more is a fault of the test or the page) and, to click or fill, until it is visible.

// Runs in the page, so it must not reach anything outside itself. `mode` is 'all' (the matches),
// 'one' (the only match, or null until there is one) or 'usable' (the same, once visible).
function query(steps, mode) {
  const normal = (text) => text.replace(/\s+/g, ' ').trim();
  const visible = (e) => {
    const box = e.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(e).visibility !== 'hidden';
  };
  const name = (e) => normal(e.getAttribute('aria-label') ?? e.textContent);
  let found = [document];
  for (const step of steps) {
    if (step.filter !== undefined) {
      const wanted = normal(step.filter).toLowerCase();
      found = found.filter((e) => normal(e.textContent).toLowerCase().includes(wanted));
      continue;
    }
    if (step.nth !== undefined) {
      found = found.slice(step.nth, step.nth + 1);
      continue;
    }
    const next = [];
    for (const root of found) {
      for (const e of root.querySelectorAll(step.css)) {
        if (step.hasText !== undefined &&
            !normal(e.textContent).toLowerCase().includes(normal(step.hasText).toLowerCase())) continue;
        if (step.name !== undefined && (!visible(e) || name(e) !== step.name)) continue;
        if (!next.includes(e)) next.push(e);
      }
    }
    found = next;
  }
  if (mode === 'all') return found;
  if (found.length > 1) throw new Error(`${found.length} elements match ${JSON.stringify(steps)}`);
  const [only] = found;
  return only && (mode !== 'usable' || (visible(only) && !only.disabled)) ? only : null;
}

class Found {
  constructor(page, steps) {
    this.page = page;
    this.steps = steps;
  }

  locator(css, { hasText } = {}) {
    return new Found(this.page, [...this.steps, { css, hasText }]);
  }

  // Those of the elements that hold `hasText`.
  filter({ hasText }) {
    return new Found(this.page, [...this.steps, { filter: hasText }]);
  }

  nth(index) {
    return new Found(this.page, [...this.steps, { nth: index }]);
  }

  async element(mode = 'one') {
    const handle = await this.page.waitForFunction(query, {}, this.steps, mode);
    return handle.asElement();
  }

  async #all() {
    return this.page.evaluateHandle(query, this.steps, 'all');
  }

  async #read(read, ...args) {
    const element = await this.element();
    try {
      return await element.evaluate(read, ...args);
    } finally {
      await element.dispose();
    }
  }

  async click() {
    await (await this.element('usable')).click();
  }

  async dblclick() {
    await (await this.element('usable')).click({ count: 2 });
  }

  async focus() {
    await (await this.element()).focus();
  }

  // Sets an input's value as the user's edit would, with its input and change events.
  async fill(value) {
    const element = await this.element('usable');
    await element.evaluate((e, v) => {
      e.focus();
      e.value = v;
      e.dispatchEvent(new Event('input', { bubbles: true }));
      e.dispatchEvent(new Event('change', { bubbles: true }));
    }, value);
  }

  async selectOption(value) {
    await (await this.element('usable')).select(value);
  }

  // Waits until the element is there and visible.
  async waitFor() {
    await this.element('usable');
  }

  textContent() {
    return this.#read((e) => e.textContent);
  }

  inputValue() {
    return this.#read((e) => e.value);
  }

  getAttribute(name) {
    return this.#read((e, n) => e.getAttribute(n), name);
  }

  isDisabled() {
    return this.#read((e) => e.disabled);
  }

  evaluate(read, arg) {
    return this.#read(read, arg);
  }

  async boundingBox() {
    return (await this.element()).boundingBox();
  }

  async count() {
    return (await this.#all()).evaluate((list) => list.length);
  }

  async allTextContents() {
    return (await this.#all()).evaluate((list) => list.map((e) => e.textContent));
  }

  async evaluateAll(read) {
    return (await this.#all()).evaluate(read);
  }

  // Whether the element is there and visible now, without waiting.
  async isVisible() {
    return (await this.#all()).evaluate((list) => {
      if (list.length === 0) return false;
      const box = list[0].getBoundingClientRect();
      return box.width > 0 && box.height > 0 && getComputedStyle(list[0]).visibility !== 'hidden';
    });
  }

  async isHidden() {
    return !(await this.isVisible());
  }
}

// The elements of `page` that match `css`, those holding `hasText` when given.
export function locate(page, css, { hasText } = {}) {
  return new Found(page, [{ css, hasText }]);
}

// The visible button named `name` (its text or aria-label) in `scope`, a page or a Found.
export function button(scope, name) {
  const within = scope instanceof Found ? scope : new Found(scope, []);
  return new Found(within.page,
                   [...within.steps, { css: 'button, [role="button"], input[type="button"]', name }]);
}
