// What the browser keeps of the document between visits: its text, the name of its file and
// whether it changed since it was opened or saved, so that a closed tab loses nothing.
const kText = 'konturin.text';
const kName = 'konturin.name';
const kChanged = 'konturin.changed';

export function storedDocument() {
  return {
    text: localStorage.getItem(kText) ?? '',
    name: localStorage.getItem(kName) ?? '',
    changed: localStorage.getItem(kChanged) === '1',
  };
}

export function storeText(text) {
  try {
    localStorage.setItem(kText, text);
  } catch {
    // A script larger than the browser's storage stays in the editor only.
  }
}

export function storeName(name) {
  localStorage.setItem(kName, name);
}

export function storeChanged(changed) {
  localStorage.setItem(kChanged, changed ? '1' : '0');
}
