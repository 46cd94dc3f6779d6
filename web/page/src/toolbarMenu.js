// On a narrow screen the tool bar's commands fold into a menu behind one button: the same
// buttons, moved nowhere and run by their own handlers, only shown as a menu's items. The
// examples list stays in the bar beside the menu button. style.css decides when the bar is
// folded: it is while the menu button is on the screen.

export function foldToolbar({ button, commands, examples }) {
  const examplesHome = document.createComment('examples');
  examples.before(examplesHome);
  const items = () => [...commands.querySelectorAll('button')];
  const enabledItems = () => items().filter((item) => !item.disabled);
  let folded = false;

  const isOpen = () => commands.classList.contains('kt-open');
  function open(focusLast = false) {
    commands.classList.add('kt-open');
    button.setAttribute('aria-expanded', 'true');
    const enabled = enabledItems();
    enabled[focusLast ? enabled.length - 1 : 0]?.focus();
  }
  function close(focusButton) {
    if (!isOpen()) return;
    commands.classList.remove('kt-open');
    button.setAttribute('aria-expanded', 'false');
    if (focusButton) button.focus();
  }

  // The buttons' roles follow the layout: a menu's items while folded, a tool bar's otherwise.
  function setFolded(now) {
    if (now === folded) return;
    folded = now;
    close(false);
    if (folded) {
      commands.setAttribute('role', 'menu');
      commands.setAttribute('aria-labelledby', button.id);
      button.after(examples);
    } else {
      commands.removeAttribute('role');
      commands.removeAttribute('aria-labelledby');
      examplesHome.after(examples);
    }
    for (const item of items()) {
      const toggle = item.hasAttribute('aria-pressed');
      if (folded) item.setAttribute('role', toggle ? 'menuitemcheckbox' : 'menuitem');
      else item.removeAttribute('role');
      showChecked(item);
      if (folded) item.tabIndex = -1;
      else item.removeAttribute('tabindex');
    }
    for (const separator of commands.querySelectorAll('.kt-separator')) {
      if (folded) separator.setAttribute('role', 'separator');
      else separator.removeAttribute('role');
    }
  }
  // A toggle's state as a menu item says it.
  function showChecked(item) {
    if (folded && item.hasAttribute('aria-pressed')) {
      item.setAttribute('aria-checked', item.getAttribute('aria-pressed'));
    } else {
      item.removeAttribute('aria-checked');
    }
  }
  new MutationObserver((changes) => {
    for (const { target } of changes) showChecked(target);
  }).observe(commands, { subtree: true, attributeFilter: ['aria-pressed'] });

  button.addEventListener('click', () => (isOpen() ? close(true) : open()));
  button.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      open(event.key === 'ArrowUp');
    }
  });
  commands.addEventListener('keydown', (event) => menuKey(event));
  // A command chosen: the menu goes, after the command's own handler ran.
  commands.addEventListener('click', (event) => {
    if (!folded || !event.target.closest('button')) return;
    close(commands.contains(document.activeElement));
  });
  commands.addEventListener('focusout', (event) => {
    if (folded && !commands.contains(event.relatedTarget) && event.relatedTarget !== button) {
      close(false);
    }
  });
  document.addEventListener('pointerdown', (event) => {
    if (!commands.contains(event.target) && !button.contains(event.target)) close(false);
  });

  function menuKey(event) {
    if (!folded || !isOpen()) return;
    const enabled = enabledItems();
    const at = enabled.indexOf(document.activeElement);
    const moves = {
      ArrowDown: () => enabled[(at + 1) % enabled.length],
      ArrowUp: () => enabled[(at - 1 + enabled.length) % enabled.length],
      Home: () => enabled[0],
      End: () => enabled[enabled.length - 1],
    };
    if (moves[event.key]) {
      event.preventDefault();
      moves[event.key]()?.focus();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      close(true);
    } else if (event.key === 'Tab') {
      close(false);
    }
  }

  new ResizeObserver(() => setFolded(button.getClientRects().length > 0)).observe(button);
  setFolded(button.getClientRects().length > 0);
}
