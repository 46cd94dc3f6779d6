// The editor's colouring: each visible line scanned by the interpreter's own scanner (through
// the core), so a line looks faulty exactly when a pass would stop on it.
import { RangeSetBuilder } from '@codemirror/state';
import { Decoration, ViewPlugin } from '@codemirror/view';

const pieceMarks = {};
for (const kind of ['keyword', 'colorWord', 'number', 'comma', 'comment']) {
  pieceMarks[kind] = Decoration.mark({ class: `kt-${kind}` });
}
const faultMark = Decoration.mark({ class: 'kt-fault' });

// Pieces and the wavy underline of one line, in positions within the line. When the line only
// lacks an argument, the fault lies at its end, which has no character to underline: the mark
// then starts at the last piece read, the one the missing argument should follow.
export function colourLine(core, text) {
  const scan = core.scanLine(text);
  let underline = -1;
  if (scan.fault >= 0) {
    if (scan.fault < text.length) underline = scan.fault;
    else underline = scan.pieces.length ? scan.pieces[scan.pieces.length - 1].from : 0;
  }
  return { pieces: scan.pieces, underline };
}

function decorate(core, view) {
  const builder = new RangeSetBuilder();
  for (const { from, to } of view.visibleRanges) {
    for (let pos = from; pos <= to; ) {
      const line = view.state.doc.lineAt(pos);
      const { pieces, underline } = colourLine(core, line.text);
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
  return ViewPlugin.fromClass(
    class {
      constructor(view) {
        this.decorations = decorate(core, view);
      }
      update(update) {
        if (update.docChanged || update.viewportChanged) {
          this.decorations = decorate(core, update.view);
        }
      }
    },
    { decorations: (plugin) => plugin.decorations },
  );
}
