// A task a teacher sets: the target's picture with a few lines for the learner, a script to
// start from if the teacher wants one, and whether the learner sees the target's ghost and the
// differences or only the match. It travels as a PNG (the core's task file: any image viewer
// shows its picture) or inside a link, and never holds the script that drew the target.
import { pictureCanvas } from './pictureCanvas.js';

// The task's lines above the editor, or nothing.
export function showTaskText(element, task) {
  element.textContent = task?.text ?? '';
  element.hidden = !task?.text;
}

// Asks the teacher for the task's text and how the learner sees it: { text, showsTarget,
// withScript }, or null when the teacher cancels. For a printed sheet, the text alone.
export function askForTask({ printing = false } = {}) {
  const dialog = document.createElement('dialog');
  dialog.className = 'kt-dialog kt-task-dialog';
  const options = printing ? '' : `
      <label><input type="checkbox" name="shows" checked> Показывать ученику образец и различия</label>
      <label><input type="checkbox" name="script"> Начать со скрипта из редактора</label>`;
  const [title, action] = printing ? ['Печать задания', 'Печать'] : ['Сохранить задание', 'Сохранить'];
  dialog.innerHTML = `
    <h2>${title}</h2>
    <form method="dialog">
      <label>Текст для ученика<textarea name="text" rows="4" maxlength="2000"></textarea></label>${options}
      <p class="kt-buttons"><button value="save">${action}</button><button value="cancel">Отмена</button></p>
    </form>`;
  document.body.append(dialog);
  const form = dialog.querySelector('form');
  const before = document.activeElement;
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      const answer = dialog.returnValue === 'save'
        ? { text: form.elements.text.value, showsTarget: form.elements.shows?.checked ?? true,
            withScript: form.elements.script?.checked ?? false }
        : null;
      dialog.remove();
      if (before?.isConnected) before.focus();
      resolve(answer);
    });
    dialog.showModal();
    form.elements.text.focus();
  });
}

// The task file's bytes for the target held and the teacher's answers; null when the core cannot
// make one (a text over its limit).
export async function taskFileBytes({ core, pixels, text, showsTarget, script }) {
  const blob = await new Promise((done) => pictureCanvas(pixels).toBlob(done, 'image/png'));
  const png = new Uint8Array(await blob.arrayBuffer());
  return core.writeTask(png, { text, script, showsTarget });
}
