// The help card and the about text, in windows beside the page as the desktop program shows
// them.
import { showTextWindow } from './dialogs.js';

export function showHelp(helpCard) {
  showTextWindow('Справка', (window) => {
    const card = document.createElement('pre');
    card.className = 'kt-help';
    card.textContent = helpCard;
    window.append(card);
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
