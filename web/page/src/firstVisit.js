// A first visit shows what to do: a new tab with nothing of the learner's to bring back opens
// with an example, untitled and unchanged, already drawn, and a line above the editor on how to
// redraw and where the help is, until the document first changes.
//
// A first visit is a new tab (a reload or a copy of a tab carries the tab's id) in a browser
// that keeps no document of the page (none of a closed tab to offer, none of another open tab)
// and with no link in its address. The page keeps no record of visits: a tab closed without an
// edit leaves nothing behind, so the visit after it is a first one again.
import { keepsNoDocument } from './closedTabs.js';

// `newTab`: this tab has no id and no document from before; `store` and `tab`: promises of the
// document store and this tab's id.
export async function isFirstVisit({ newTab, hash, store, tab }) {
  if (!newTab || hash.replace(/^#/, '') !== '') return false;
  try {
    return await keepsNoDocument(await store, await tab);
  } catch {
    // Storage that cannot be read has nothing to offer.
    return true;
  }
}

function hint() {
  return document.getElementById('first-visit-hint');
}

export function showFirstVisitHint() {
  hint().hidden = false;
}

export function hideFirstVisitHint() {
  hint().hidden = true;
}
