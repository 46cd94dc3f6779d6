// The help card and the about text, in windows beside the page as the desktop program shows
// them.
import { showTextWindow } from './dialogs.js';

// Where the page tells what is wrong with a line: the card itself stays the desktop program's.
const kHintsNote = 'Если в строке ошибка, под этой строкой и под сообщением об ошибке появляется ' +
  'подсказка: что не так и что попробовать. Пока вы набираете эту строку, подсказка ждёт паузы.';

export function showHelp(helpCard) {
  showTextWindow('Справка', (window) => {
    const card = document.createElement('pre');
    card.className = 'kt-help';
    card.textContent = helpCard;
    const note = document.createElement('p');
    note.className = 'kt-help-note';
    note.textContent = kHintsNote;
    window.append(card, note);
  });
}

// "Контурин v1.1", "Проект Контурин, 2026" and the home page, from the program's facts.
export function showAbout(facts) {
  showTextWindow('О программе', (window) => {
    const lines = [`${facts.productName} v${facts.shortVersion}`,
                   `${facts.author}, ${facts.copyrightYears}`];
    for (const line of lines) {
      const p = document.createElement('p');
      p.textContent = line;
      window.append(p);
    }
    const link = document.createElement('a');
    link.href = facts.homepage;
    link.target = '_blank';
    link.rel = 'noopener';
    link.textContent = facts.homepage;
    window.append(link);
  });
}
