// The page's own question and message boxes: a <dialog> with the desktop program's buttons,
// which the browser's confirm() cannot offer (Да / Нет / Отмена).

function showDialog(text, buttons, title, { closable = false } = {}) {
  const dialog = document.createElement('dialog');
  dialog.className = 'kt-dialog';
  const caption = document.createElement('h2');
  caption.textContent = title;
  if (closable) caption.append(closeButton(dialog));
  const message = document.createElement('p');
  message.textContent = text;
  const row = document.createElement('form');
  row.method = 'dialog';
  for (const [label, value] of buttons) {
    const button = document.createElement('button');
    button.textContent = label;
    button.value = value;
    row.append(button);
  }
  dialog.append(caption, message, row);
  document.body.append(dialog);
  return new Promise((resolve) => {
    const giveFocusBack = focusTakenBy(dialog);
    dialog.addEventListener('close', () => {
      giveFocusBack();
      dialog.remove();
      resolve(dialog.returnValue || 'cancel');
    });
    dialog.showModal();
    row.querySelector('button').focus();
  });
}

// A box takes the focus from where it was; the function it returns gives it back there, when
// that is still on the page and nothing outside the box took the focus meanwhile.
function focusTakenBy(dialog) {
  const before = document.activeElement;
  return () => {
    const now = document.activeElement;
    const elsewhere = now && now !== document.body && !dialog.contains(now);
    if (before?.isConnected && !elsewhere) before.focus();
  };
}

function closeButton(dialog) {
  const close = document.createElement('button');
  close.className = 'kt-close';
  close.textContent = '×';
  close.title = 'Закрыть';
  close.setAttribute('aria-label', 'Закрыть');
  close.addEventListener('click', () => dialog.close());
  return close;
}

export function askYesNo(text, title) {
  return showDialog(text, [['Да', 'yes'], ['Нет', 'no']], title).then((a) => a === 'yes');
}

// 'yes', 'no' or 'cancel'.
export function askYesNoCancel(text, title) {
  return showDialog(text, [['Да', 'yes'], ['Нет', 'no'], ['Отмена', 'cancel']], title);
}

// "Восстановление" with Да and Нет: 'yes', 'no', or 'cancel' for Escape and the close button,
// which must never count as "Нет": that deletes the work the question offers.
export function askRecovery(text) {
  return showDialog(text, [['Да', 'yes'], ['Нет', 'no']], 'Восстановление', { closable: true });
}

export function showError(text, title) {
  return showDialog(text, [['OK', 'ok']], title);
}

// A window of text that stays open beside the page until closed (the help card, the about text).
export function showTextWindow(title, build) {
  const dialog = document.createElement('dialog');
  dialog.className = 'kt-window';
  const caption = document.createElement('h2');
  caption.textContent = title;
  caption.append(closeButton(dialog));
  dialog.append(caption);
  build(dialog);
  const giveFocusBack = focusTakenBy(dialog);
  dialog.addEventListener('close', () => {
    giveFocusBack();
    dialog.remove();
  });
  // Escape closes it as it closes the question boxes, which are modal.
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') dialog.close();
  });
  document.body.append(dialog);
  dialog.show();
  dialog.querySelector('.kt-close').focus();
  return dialog;
}
