// Печать…: the browser prints the page through its print style sheet, which shows only what
// this fills in before each print (Ctrl+P's too): the document's name, the pass's picture
// (without the marks over it) at the largest whole scale that fits the page's width, each
// pixel a sharp square, and the script with its line numbers.

import { pictureCanvas } from './pictureCanvas.js';

// The width the print style sheet leaves on the page, in CSS pixels: A4 less its 15 mm margins
// (180 mm at 96 CSS pixels an inch). A narrower paper shrinks the picture to its width.
export const kPrintWidth = 680;

// `text`: a task's lines, printed under the name (a task sheet prints no script).
export function fillPrint({ name, text = '', picture, lines }) {
  document.getElementById('print-name').textContent = name;
  const words = document.getElementById('print-text');
  words.textContent = text;
  words.hidden = text === '';
  const image = document.getElementById('print-picture');
  if (picture) {
    image.src = pictureCanvas(picture).toDataURL('image/png');
    const scale = Math.max(1, Math.floor(kPrintWidth / picture.width));
    image.style.width = `${picture.width * scale}px`;
    image.dataset.scale = String(scale);
  }
  const list = document.getElementById('print-script');
  list.replaceChildren(...lines.map((line) => {
    const item = document.createElement('li');
    item.textContent = line;
    return item;
  }));
}
