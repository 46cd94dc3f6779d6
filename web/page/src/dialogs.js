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
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(dialog.returnValue || 'cancel');
    });
    dialog.showModal();
    row.querySelector('button').focus();
  });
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
  dialog.addEventListener('close', () => dialog.remove());
  document.body.append(dialog);
  dialog.show();
  return dialog;
}
