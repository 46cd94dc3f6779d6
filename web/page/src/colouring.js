// The editor's colouring: each visible line as the core colours it (its pieces and where the
// wavy underline starts), so a line looks faulty exactly when a pass would stop on it.
import { RangeSetBuilder } from '@codemirror/state';
import { Decoration, ViewPlugin } from '@codemirror/view';

const faultMark = Decoration.mark({ class: 'kt-fault' });

// A mark for each kind of piece the core names, its style class kt-<kind>.
function pieceMarksOf(core) {
  const marks = {};
  for (const kind of core.texts().pieceKinds) marks[kind] = Decoration.mark({ class: `kt-${kind}` });
  return marks;
}

function decorate(core, pieceMarks, view) {
  const builder = new RangeSetBuilder();
  for (const { from, to } of view.visibleRanges) {
    for (let pos = from; pos <= to; ) {
      const line = view.state.doc.lineAt(pos);
      const { pieces, underline } = core.colourLine(line.text);
      // Marks must be added in order of their start; the underline may begin inside a piece.
      const marks = pieces.map((p) => [line.from + p.from, line.from + p.to, pieceMarks[p.kind]]);
      if (underline >= 0 && underline < line.length) {
        marks.push([line.from + underline, line.to, faultMark]);
      }
      marks.sort((a, b) => a[0] - b[0] || a[2].startSide - b[2].startSide);
      for (const [start, end, mark] of marks) {
        if (end > start) builder.add(start, end, mark);
      }
      pos = line.to + 1;
    }
  }
  return builder.finish();
}

export function scriptColouring(core) {
  const pieceMarks = pieceMarksOf(core);
  return ViewPlugin.fromClass(
    class {
      constructor(view) {
        this.decorations = decorate(core, pieceMarks, view);
      }
      update(update) {
        if (update.docChanged || update.viewportChanged) {
          this.decorations = decorate(core, pieceMarks, update.view);
        }
      }
    },
    { decorations: (plugin) => plugin.decorations },
  );
}
