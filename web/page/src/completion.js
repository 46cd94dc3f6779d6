// Completion in the editor: the core says which words fit where (keywords at a line's start,
// colour words where the interpreter reads a colour next) and how to spell them.

// The completion source for the editor.
export function scriptCompletions(core) {
  return (context) => {
    const line = context.state.doc.lineAt(context.pos);
    const offer = core.offerAt(line.text, context.pos - line.from);
    if (!offer.words.length) return null;
    return {
      from: line.from + offer.start,
      options: offer.words.map((label) => ({ label })),
      filter: false,
    };
  };
}
