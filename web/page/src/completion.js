// What the editor offers to complete, by the desktop editor's rules: keywords when the letters
// before the cursor are all the line holds but blanks, colour words where the interpreter would
// read a colour next; two letters at least, none right after the cursor, and the words spelt in
// the case the user began with.
const kLettersBeforeOffer = 2;
const isWordCharacter = (c) => /[\p{L}_]/u.test(c);
const isLetter = (c) => /\p{L}/u.test(c);

export function completionWords(language) {
  const keywords = language.commands
    .filter((command) => command.draws)
    .map((command) => (command.secondWord ? `${command.keyword} ${command.secondWord}` : command.keyword))
    // A word before its longer forms, compared as bytes as the desktop editor does.
    .sort(compareUtf8);
  return { keywords, colorWords: language.colorWords.slice() };
}

const encoder = new TextEncoder();
function compareUtf8(a, b) {
  const x = encoder.encode(a);
  const y = encoder.encode(b);
  for (let i = 0; i < Math.min(x.length, y.length); ++i) {
    if (x[i] !== y[i]) return x[i] - y[i];
  }
  return x.length - y.length;
}

function caseOf(prefix) {
  const letters = [...prefix].filter(isLetter);
  if (letters.every((c) => c === c.toUpperCase() && c !== c.toLowerCase())) return 'upper';
  return prefix[0] === prefix[0].toUpperCase() && prefix[0] !== prefix[0].toLowerCase()
    ? 'capitalised'
    : 'lower';
}

function inCase(word, letterCase) {
  if (letterCase === 'upper') return word;
  const lower = word.toLowerCase();
  return letterCase === 'capitalised' ? lower[0].toUpperCase() + lower.slice(1) : lower;
}

function matching(core, words, prefix) {
  const typed = core.upperCase(prefix);
  const letterCase = caseOf(prefix);
  const found = words.filter((word) => word.startsWith(typed));
  if (!found.some((word) => word !== typed)) return [];
  return found.map((word) => inCase(word, letterCase));
}

// { start, words } for the line and the cursor's place in it; words is empty when nothing is
// offered.
export function offerAt(core, words, line, cursor) {
  const none = { start: cursor, words: [] };
  if (cursor < 0 || cursor > line.length) return none;
  if (cursor < line.length && isWordCharacter(line[cursor])) return none;
  let start = cursor;
  while (start > 0 && isWordCharacter(line[start - 1])) --start;
  const prefix = line.slice(start, cursor);
  if (prefix.length < kLettersBeforeOffer || !isLetter(prefix[0]) || !isLetter(prefix[1])) {
    return none;
  }
  const head = line.slice(0, start);
  if (/^ *$/.test(head)) return { start, words: matching(core, words.keywords, prefix) };
  if (core.colorExpectedAfter(head)) return { start, words: matching(core, words.colorWords, prefix) };
  return none;
}

// The completion source for the editor.
export function scriptCompletions(core, language) {
  const words = completionWords(language);
  return (context) => {
    const line = context.state.doc.lineAt(context.pos);
    const offer = offerAt(core, words, line.text, context.pos - line.from);
    if (!offer.words.length) return null;
    return {
      from: line.from + offer.start,
      options: offer.words.map((label) => ({ label })),
      filter: false,
    };
  };
}
