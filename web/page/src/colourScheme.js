// The page follows the system's light or dark scheme, also when it changes while the page is
// open: the chrome through style.css, the editor's colours through the style sheet this keeps.
// Only a style sheet changes, so the editor keeps its text, cursor and undo.
import { paletteCss } from './palette.js';

const darkQuery = '(prefers-color-scheme: dark)';

export function followColourScheme(texts) {
  const style = document.createElement('style');
  document.head.append(style);
  const query = window.matchMedia(darkQuery);
  const apply = () => {
    const scheme = query.matches ? 'dark' : 'light';
    style.textContent = paletteCss(texts, scheme);
    document.documentElement.dataset.scheme = scheme;
  };
  apply();
  query.addEventListener('change', apply);
}
